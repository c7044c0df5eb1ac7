/*
 * Holds six SVG documents as C strings, one per button state, so the two buttons need no image
 * files. Expand and collapse share the circle, stroke and fills and differ just in the path, so a
 * change to colour or size has to be repeated across both sets of three.
 */
#pragma once

// The icons of the participant list's "Expand All" and "Collapse All": a 63-unit circle with
// two chevrons pointing apart (expand) or together (collapse), in the colours of the add
// button's normal, hover and pressed images.
namespace participantListIcons
{
// SVG's y axis points down: the first chevron has its tip at y 14 above its ends at 25, the second
// its tip at 49 below its ends at 38. The two mirror each other about the centre, 31.5.
inline constexpr const char* ExpandButton_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="63" height="63" viewBox="0 0 63 63"><circle cx="31.5" cy="31.5" r="31.5" fill="#AB1AFF"/><path fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" d="M20 25 L31.5 14 L43 25 M20 38 L31.5 49 L43 38"/></svg>)svg";
inline constexpr const char* ExpandButtonOver_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="63" height="63" viewBox="0 0 63 63"><circle cx="31.5" cy="31.5" r="31.5" fill="#8500D1"/><path fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" d="M20 25 L31.5 14 L43 25 M20 38 L31.5 49 L43 38"/></svg>)svg";
// The opacity sits on the group, so circle and chevrons fade together as one picture.
inline constexpr const char* ExpandButtonDown_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="63" height="63" viewBox="0 0 63 63"><g opacity="0.6"><circle cx="31.5" cy="31.5" r="31.5" fill="#D080FF"/><path fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" d="M20 25 L31.5 14 L43 25 M20 38 L31.5 49 L43 38"/></g></svg>)svg";
// The expand path with tips and ends swapped: the tips now lie at y 25 and 38, facing each other
// across the centre.
inline constexpr const char* CollapseButton_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="63" height="63" viewBox="0 0 63 63"><circle cx="31.5" cy="31.5" r="31.5" fill="#AB1AFF"/><path fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" d="M20 14 L31.5 25 L43 14 M20 49 L31.5 38 L43 49"/></svg>)svg";
inline constexpr const char* CollapseButtonOver_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="63" height="63" viewBox="0 0 63 63"><circle cx="31.5" cy="31.5" r="31.5" fill="#8500D1"/><path fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" d="M20 14 L31.5 25 L43 14 M20 49 L31.5 38 L43 49"/></svg>)svg";
inline constexpr const char* CollapseButtonDown_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="63" height="63" viewBox="0 0 63 63"><g opacity="0.6"><circle cx="31.5" cy="31.5" r="31.5" fill="#D080FF"/><path fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" stroke-linejoin="round" d="M20 14 L31.5 25 L43 14 M20 49 L31.5 38 L43 49"/></g></svg>)svg";
} // namespace participantListIcons

/*
 * Supplies icon pictures as text, each a complete SVG document in a raw string literal, so its
 * quotes need no escaping. The constants are inline, so several source files can include them and
 * share one definition. Width and height repeat the size of the viewBox, so one path unit is one
 * unit of the picture. Holes are mostly made with the even-odd rule: an area inside two outlines
 * is empty, and inside three it is filled again. The variants of an icon are separate copies of
 * the path, so a change of shape must be made in all of them.
 */
#pragma once

namespace brvn
{
/** The program's icons as SVG documents, in the colours of the widgets that use them.
    Normal, hover ("Over") and pressed ("Down") variants share one shape. */
namespace iconData
{
// Round crosses (149.4 units square) that remove rows and files: light grey on dark rows,
// translucent black on light ones.
inline constexpr const char* XLight_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="149.4" height="149.4" viewBox="0 0 149.4 149.4"><path fill="#e6e6e6" fill-rule="evenodd" d="M0 74.7 A74.7 74.7 0 1 1 149.4 74.7 A74.7 74.7 0 1 1 0 74.7 Z M74.7 87.43 L52.78 109.35 L40.05 96.62 L61.97 74.7 L40.05 52.78 L52.78 40.05 L74.7 61.97 L96.62 40.05 L109.35 52.78 L87.43 74.7 L109.35 96.62 L96.62 109.35 Z"/></svg>)svg";
// Two half arcs of radius 74.7 form the disc, and the twelve-point cross is a second outline
// inside it. Even-odd filling leaves the cross empty, so the row's own colour shows through it.
// Hover is lighter than normal, grey 242 against 230.
inline constexpr const char* XLightOver_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="149.4" height="149.4" viewBox="0 0 149.4 149.4"><path fill="#f2f2f2" fill-rule="evenodd" d="M0 74.7 A74.7 74.7 0 1 1 149.4 74.7 A74.7 74.7 0 1 1 0 74.7 Z M74.7 87.43 L52.78 109.35 L40.05 96.62 L61.97 74.7 L40.05 52.78 L52.78 40.05 L74.7 61.97 L96.62 40.05 L109.35 52.78 L87.43 74.7 L109.35 96.62 L96.62 109.35 Z"/></svg>)svg";
// Pressed is darker than both, grey 179, and still opaque, so it looks the same on any row colour.
inline constexpr const char* XLightDown_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="149.4" height="149.4" viewBox="0 0 149.4 149.4"><path fill="#b3b3b3" fill-rule="evenodd" d="M0 74.7 A74.7 74.7 0 1 1 149.4 74.7 A74.7 74.7 0 1 1 0 74.7 Z M74.7 87.43 L52.78 109.35 L40.05 96.62 L61.97 74.7 L40.05 52.78 L52.78 40.05 L74.7 61.97 L96.62 40.05 L109.35 52.78 L87.43 74.7 L109.35 96.62 L96.62 109.35 Z"/></svg>)svg";
// Black at 0.3 opacity darkens whatever lies beneath, so the disc follows the row's colour; on
// white it comes out as about grey 179.
inline constexpr const char* XDark_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="149.4" height="149.4" viewBox="0 0 149.4 149.4"><path fill="#000000" fill-opacity="0.3" fill-rule="evenodd" d="M0 74.7 A74.7 74.7 0 1 1 149.4 74.7 A74.7 74.7 0 1 1 0 74.7 Z M74.7 87.43 L52.78 109.35 L40.05 96.62 L61.97 74.7 L40.05 52.78 L52.78 40.05 L74.7 61.97 L96.62 40.05 L109.35 52.78 L87.43 74.7 L109.35 96.62 L96.62 109.35 Z"/></svg>)svg";
// Hover lowers the opacity to 0.2, so the disc gets lighter, about grey 204 on white.
inline constexpr const char* XDarkOver_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="149.4" height="149.4" viewBox="0 0 149.4 149.4"><path fill="#000000" fill-opacity="0.2" fill-rule="evenodd" d="M0 74.7 A74.7 74.7 0 1 1 149.4 74.7 A74.7 74.7 0 1 1 0 74.7 Z M74.7 87.43 L52.78 109.35 L40.05 96.62 L61.97 74.7 L40.05 52.78 L52.78 40.05 L74.7 61.97 L96.62 40.05 L109.35 52.78 L87.43 74.7 L109.35 96.62 L96.62 109.35 Z"/></svg>)svg";
// Pressed raises the opacity to 0.6, about grey 102 on white, the strongest of the three.
inline constexpr const char* XDarkDown_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="149.4" height="149.4" viewBox="0 0 149.4 149.4"><path fill="#000000" fill-opacity="0.6" fill-rule="evenodd" d="M0 74.7 A74.7 74.7 0 1 1 149.4 74.7 A74.7 74.7 0 1 1 0 74.7 Z M74.7 87.43 L52.78 109.35 L40.05 96.62 L61.97 74.7 L40.05 52.78 L52.78 40.05 L74.7 61.97 L96.62 40.05 L109.35 52.78 L87.43 74.7 L109.35 96.62 L96.62 109.35 Z"/></svg>)svg";

// The add button (a 63-unit purple circle with a white plus) and the remove button (a trash can).
inline constexpr const char* PlusButton_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="63" height="63" viewBox="0 0 63 63"><circle cx="31.5" cy="31.5" r="31.5" fill="#AB1AFF"/><path fill="#FFFFFF" d="M35 35 L35 47.5 L28 47.5 L28 35 L15.5 35 L15.5 28 L28 28 L28 15.5 L35 15.5 L35 28 L47.5 28 L47.5 35 Z"/></svg>)svg";
// Hover only darkens the circle. The plus is painted on top in white, not cut out, so it must come
// after the circle. Its bars are 7 units thick and 32 long (15.5 to 47.5), which centres them on
// 31.5, the middle of the circle.
inline constexpr const char* PlusButtonOver_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="63" height="63" viewBox="0 0 63 63"><circle cx="31.5" cy="31.5" r="31.5" fill="#8500D1"/><path fill="#FFFFFF" d="M35 35 L35 47.5 L28 47.5 L28 35 L15.5 35 L15.5 28 L28 28 L28 15.5 L35 15.5 L35 28 L47.5 28 L47.5 35 Z"/></svg>)svg";
// The opacity sits on the group, so circle and plus are blended first and then faded as one
// picture. Set on the two shapes separately, it would let the purple show through the plus.
inline constexpr const char* PlusButtonDown_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="63" height="63" viewBox="0 0 63 63"><g opacity="0.6"><circle cx="31.5" cy="31.5" r="31.5" fill="#D080FF"/><path fill="#FFFFFF" d="M35 35 L35 47.5 L28 47.5 L28 35 L15.5 35 L15.5 28 L28 28 L28 15.5 L35 15.5 L35 28 L47.5 28 L47.5 35 Z"/></g></svg>)svg";
// One path holds the lid, the handle, the tapering body and three slots, which even-odd filling
// cuts out of the body. The slots are 5 units wide and 10.15 apart, with the middle one centred on
// 39.65, half the width. The handle ends at y = 10, where the lid begins; if the two overlapped,
// the overlap would turn into a hole.
inline constexpr const char* TrashDark_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="79.3" height="85.1" viewBox="0 0 79.3 85.1"><path fill="#616161" fill-rule="evenodd" d="M4 10 L75.3 10 L75.3 18 L4 18 Z M28 2 L51.3 2 L51.3 10 L46.3 10 L46.3 6.5 L33 6.5 L33 10 L28 10 Z M9 22 L70.3 22 L65.3 83 L14 83 Z M22 31 L27 31 L27 74 L22 74 Z M37.15 31 L42.15 31 L42.15 74 L37.15 74 Z M52.3 31 L57.3 31 L57.3 74 L52.3 74 Z"/></svg>)svg";
// Hover uses a darker grey, 72 instead of 97, with the same outline.
inline constexpr const char* TrashDarkOver_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="79.3" height="85.1" viewBox="0 0 79.3 85.1"><path fill="#484848" fill-rule="evenodd" d="M4 10 L75.3 10 L75.3 18 L4 18 Z M28 2 L51.3 2 L51.3 10 L46.3 10 L46.3 6.5 L33 6.5 L33 10 L28 10 Z M9 22 L70.3 22 L65.3 83 L14 83 Z M22 31 L27 31 L27 74 L22 74 Z M37.15 31 L42.15 31 L42.15 74 L37.15 74 Z M52.3 31 L57.3 31 L57.3 74 L52.3 74 Z"/></svg>)svg";
// Pressed keeps the normal grey but at 0.48 opacity, so it fades towards the background: on white,
// 255 - 158 x 0.48 gives about grey 179.
inline constexpr const char* TrashDarkDown_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="79.3" height="85.1" viewBox="0 0 79.3 85.1"><path fill="#616161" fill-opacity="0.48" fill-rule="evenodd" d="M4 10 L75.3 10 L75.3 18 L4 18 Z M28 2 L51.3 2 L51.3 10 L46.3 10 L46.3 6.5 L33 6.5 L33 10 L28 10 Z M9 22 L70.3 22 L65.3 83 L14 83 Z M22 31 L27 31 L27 74 L22 74 Z M37.15 31 L42.15 31 L42.15 74 L37.15 74 Z M52.3 31 L57.3 31 L57.3 74 L52.3 74 Z"/></svg>)svg";

// The up and down arrows of number fields.
inline constexpr const char* ChevronUp_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="207" viewBox="0 0 320 207"><path fill="#ab1aff" stroke="#ab1aff" stroke-width="12" stroke-linejoin="round" d="M160 10 L310 160 L270 197 L160 87 L50 197 L10 160 Z"/></svg>)svg";
// ChevronUp_svg turned upside down: each y becomes 207 - y, so the tip moves from 10 to 197 and
// the inner corner from 87 to 120. The 12-unit outline adds 6 units on each side and rounds the
// corners; with points from 10 to 310 across it still fits the 320 width.
inline constexpr const char* ChevronDown_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="320" height="207" viewBox="0 0 320 207"><path fill="#ab1aff" stroke="#ab1aff" stroke-width="12" stroke-linejoin="round" d="M160 197 L310 47 L270 10 L160 120 L50 10 L10 47 Z"/></svg>)svg";

// The help button of fields that explain their codes, and the search fields' magnifying glass.
inline constexpr const char* HelpIcon_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="151.64" height="151.64" viewBox="0 0 151.64 151.64"><path fill="#919191" fill-rule="evenodd" d="M0 75.82 A75.82 75.82 0 1 1 151.64 75.82 A75.82 75.82 0 1 1 0 75.82 Z M12 75.82 A63.82 63.82 0 1 0 139.64 75.82 A63.82 63.82 0 1 0 12 75.82 Z"/><path fill="#ab1aff" d="M56 60 C56 44 66 36 76 36 C88 36 97 44 97 56 C97 66 91 71 84 75 C80 78 82 82 82 90 L70 90 C70 80 70 74 77 69 C83 65 85 62 85 57 C85 51 81 48 76 48 C71 48 68 52 68 60 Z M68.5 108 A7.5 7.5 0 1 1 83.5 108 A7.5 7.5 0 1 1 68.5 108 Z"/></svg>)svg";
// The ring is 12 units thick, radius 75.82 outside and 63.82 inside, and the question mark with
// its dot is a second path so it can have its own colour. On hover both parts fade, the ring to
// 0.75 and the mark to a lighter purple at 0.6.
inline constexpr const char* HelpIconOver_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="151.64" height="151.64" viewBox="0 0 151.64 151.64"><path fill="#919191" fill-opacity="0.75" fill-rule="evenodd" d="M0 75.82 A75.82 75.82 0 1 1 151.64 75.82 A75.82 75.82 0 1 1 0 75.82 Z M12 75.82 A63.82 63.82 0 1 0 139.64 75.82 A63.82 63.82 0 1 0 12 75.82 Z"/><path fill="#d080ff" fill-opacity="0.6" d="M56 60 C56 44 66 36 76 36 C88 36 97 44 97 56 C97 66 91 71 84 75 C80 78 82 82 82 90 L70 90 C70 80 70 74 77 69 C83 65 85 62 85 57 C85 51 81 48 76 48 C71 48 68 52 68 60 Z M68.5 108 A7.5 7.5 0 1 1 83.5 108 A7.5 7.5 0 1 1 68.5 108 Z"/></svg>)svg";
inline constexpr const char* Magnifier_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="27" height="27" viewBox="0 0 27 27"><g opacity="0.48"><path fill="#000000" fill-rule="evenodd" d="M2 11 A9 9 0 1 1 20 11 A9 9 0 1 1 2 11 Z M4.8 11 A6.2 6.2 0 1 0 17.2 11 A6.2 6.2 0 1 0 4.8 11 Z M16.5 18.5 L18.5 16.5 L26 24 L24 26 Z"/></g></svg>)svg";
// The collapsed participant row's pencil (edit) and red trash (delete), 40 and 79.3 units wide.
inline constexpr const char* Edit_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40"><path fill="#1780C3" fill-rule="evenodd" d="M6 34 L8 26 L26 8 L32 14 L14 32 Z M28 6 L31 3 L37 9 L34 12 Z"/></svg>)svg";
// The pencil is two pieces, the pointed body and a small cap, kept apart by a gap that shows the
// row beneath. Hover uses a darker blue.
inline constexpr const char* EditOver_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40"><path fill="#0F5F92" fill-rule="evenodd" d="M6 34 L8 26 L26 8 L32 14 L14 32 Z M28 6 L31 3 L37 9 L34 12 Z"/></svg>)svg";
// Pressed goes back to the normal blue at half opacity, so it takes on some of the row's colour.
inline constexpr const char* EditDown_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40" viewBox="0 0 40 40"><path fill="#1780C3" fill-opacity="0.5" fill-rule="evenodd" d="M6 34 L8 26 L26 8 L32 14 L14 32 Z M28 6 L31 3 L37 9 L34 12 Z"/></svg>)svg";
// The same path as TrashDark_svg in red. With the TrashLight icons there are nine copies of this
// can, to be changed together if they are to stay alike.
inline constexpr const char* TrashRed_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="79.3" height="85.1" viewBox="0 0 79.3 85.1"><path fill="#D0021B" fill-rule="evenodd" d="M4 10 L75.3 10 L75.3 18 L4 18 Z M28 2 L51.3 2 L51.3 10 L46.3 10 L46.3 6.5 L33 6.5 L33 10 L28 10 Z M9 22 L70.3 22 L65.3 83 L14 83 Z M22 31 L27 31 L27 74 L22 74 Z M37.15 31 L42.15 31 L42.15 74 L37.15 74 Z M52.3 31 L57.3 31 L57.3 74 L52.3 74 Z"/></svg>)svg";
// Hover is a darker red, in line with the darker hover of the grey can.
inline constexpr const char* TrashRedOver_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="79.3" height="85.1" viewBox="0 0 79.3 85.1"><path fill="#A00015" fill-rule="evenodd" d="M4 10 L75.3 10 L75.3 18 L4 18 Z M28 2 L51.3 2 L51.3 10 L46.3 10 L46.3 6.5 L33 6.5 L33 10 L28 10 Z M9 22 L70.3 22 L65.3 83 L14 83 Z M22 31 L27 31 L27 74 L22 74 Z M37.15 31 L42.15 31 L42.15 74 L37.15 74 Z M52.3 31 L57.3 31 L57.3 74 L52.3 74 Z"/></svg>)svg";
// Pressed uses the normal red at 0.48 opacity, the same fading as TrashDarkDown_svg.
inline constexpr const char* TrashRedDown_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="79.3" height="85.1" viewBox="0 0 79.3 85.1"><path fill="#D0021B" fill-opacity="0.48" fill-rule="evenodd" d="M4 10 L75.3 10 L75.3 18 L4 18 Z M28 2 L51.3 2 L51.3 10 L46.3 10 L46.3 6.5 L33 6.5 L33 10 L28 10 Z M9 22 L70.3 22 L65.3 83 L14 83 Z M22 31 L27 31 L27 74 L22 74 Z M37.15 31 L42.15 31 L42.15 74 L37.15 74 Z M52.3 31 L57.3 31 L57.3 74 L52.3 74 Z"/></svg>)svg";

// The participant profile header's light icons on its dark strip: save, trash and search.
inline constexpr const char* SaveLight_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="36" height="36" viewBox="0 0 36 36"><path fill="#E6E6E6" fill-rule="evenodd" d="M3 3 L27 3 L33 9 L33 33 L3 33 Z M9 3 L9 12 L24 12 L24 3 Z M8 19 L28 19 L28 33 L8 33 Z"/></svg>)svg";
// A floppy disk with its top right corner cut off. The shutter (15 by 9 units) and the label (20
// by 14) are holes that reach the disk's top and bottom edges, so they read as notches open to the
// strip. Hover turns the grey to white.
inline constexpr const char* SaveLightOver_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="36" height="36" viewBox="0 0 36 36"><path fill="#FFFFFF" fill-rule="evenodd" d="M3 3 L27 3 L33 9 L33 33 L3 33 Z M9 3 L9 12 L24 12 L24 3 Z M8 19 L28 19 L28 33 L8 33 Z"/></svg>)svg";
// Pressed is a darker but opaque grey, so unlike the faded pressed icons above it does not depend
// on the strip's colour.
inline constexpr const char* SaveLightDown_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="36" height="36" viewBox="0 0 36 36"><path fill="#B3B3B3" fill-rule="evenodd" d="M3 3 L27 3 L33 9 L33 33 L3 33 Z M9 3 L9 12 L24 12 L24 3 Z M8 19 L28 19 L28 33 L8 33 Z"/></svg>)svg";
// The can again, in the same light grey as SaveLight_svg, so that the header's icons match in
// their normal state.
inline constexpr const char* TrashLight_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="79.3" height="85.1" viewBox="0 0 79.3 85.1"><path fill="#E6E6E6" fill-rule="evenodd" d="M4 10 L75.3 10 L75.3 18 L4 18 Z M28 2 L51.3 2 L51.3 10 L46.3 10 L46.3 6.5 L33 6.5 L33 10 L28 10 Z M9 22 L70.3 22 L65.3 83 L14 83 Z M22 31 L27 31 L27 74 L22 74 Z M37.15 31 L42.15 31 L42.15 74 L37.15 74 Z M52.3 31 L57.3 31 L57.3 74 L52.3 74 Z"/></svg>)svg";
// White on hover: on a dark strip an icon stands out by getting lighter, where the grey and red
// cans get darker.
inline constexpr const char* TrashLightOver_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="79.3" height="85.1" viewBox="0 0 79.3 85.1"><path fill="#FFFFFF" fill-rule="evenodd" d="M4 10 L75.3 10 L75.3 18 L4 18 Z M28 2 L51.3 2 L51.3 10 L46.3 10 L46.3 6.5 L33 6.5 L33 10 L28 10 Z M9 22 L70.3 22 L65.3 83 L14 83 Z M22 31 L27 31 L27 74 L22 74 Z M37.15 31 L42.15 31 L42.15 74 L37.15 74 Z M52.3 31 L57.3 31 L57.3 74 L52.3 74 Z"/></svg>)svg";
// Pressed shares the grey of SaveLightDown_svg and, unlike the other two cans, uses no opacity.
inline constexpr const char* TrashLightDown_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="79.3" height="85.1" viewBox="0 0 79.3 85.1"><path fill="#B3B3B3" fill-rule="evenodd" d="M4 10 L75.3 10 L75.3 18 L4 18 Z M28 2 L51.3 2 L51.3 10 L46.3 10 L46.3 6.5 L33 6.5 L33 10 L28 10 Z M9 22 L70.3 22 L65.3 83 L14 83 Z M22 31 L27 31 L27 74 L22 74 Z M37.15 31 L42.15 31 L42.15 74 L37.15 74 Z M52.3 31 L57.3 31 L57.3 74 L52.3 74 Z"/></svg>)svg";
// The path of Magnifier_svg, but filled with an opaque light grey and without the translucent
// group.
inline constexpr const char* MagnifierLight_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="27" height="27" viewBox="0 0 27 27"><path fill="#E6E6E6" fill-rule="evenodd" d="M2 11 A9 9 0 1 1 20 11 A9 9 0 1 1 2 11 Z M4.8 11 A6.2 6.2 0 1 0 17.2 11 A6.2 6.2 0 1 0 4.8 11 Z M16.5 18.5 L18.5 16.5 L26 24 L24 26 Z"/></svg>)svg";
// Hover is white, as for the other two icons of the header.
inline constexpr const char* MagnifierLightOver_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="27" height="27" viewBox="0 0 27 27"><path fill="#FFFFFF" fill-rule="evenodd" d="M2 11 A9 9 0 1 1 20 11 A9 9 0 1 1 2 11 Z M4.8 11 A6.2 6.2 0 1 0 17.2 11 A6.2 6.2 0 1 0 4.8 11 Z M16.5 18.5 L18.5 16.5 L26 24 L24 26 Z"/></svg>)svg";
// Pressed is the header's darker grey; a new icon for this strip needs the same three greys to
// match.
inline constexpr const char* MagnifierLightDown_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="27" height="27" viewBox="0 0 27 27"><path fill="#B3B3B3" fill-rule="evenodd" d="M2 11 A9 9 0 1 1 20 11 A9 9 0 1 1 2 11 Z M4.8 11 A6.2 6.2 0 1 0 17.2 11 A6.2 6.2 0 1 0 4.8 11 Z M16.5 18.5 L18.5 16.5 L26 24 L24 26 Z"/></svg>)svg";

// The search glass under the pointer on light surfaces.
inline constexpr const char* MagnifierDark_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="27" height="27" viewBox="0 0 27 27"><path fill="#333434" fill-rule="evenodd" d="M2 11 A9 9 0 1 1 20 11 A9 9 0 1 1 2 11 Z M4.8 11 A6.2 6.2 0 1 0 17.2 11 A6.2 6.2 0 1 0 4.8 11 Z M16.5 18.5 L18.5 16.5 L26 24 L24 26 Z"/></svg>)svg";

// The participant badges: linked to a cloud profile, invitation sent, invitation not sent.
inline constexpr const char* Link_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="36" height="36" viewBox="0 0 36 36"><g fill="none" stroke="#8500D1" stroke-width="4" stroke-linecap="round"><path d="M15 21 L21 15"/><path d="M13 17 L9 21 A5.66 5.66 0 0 0 17 29 L21 25"/><path d="M23 19 L27 15 A5.66 5.66 0 0 0 19 7 L15 11"/></g></svg>)svg";
// Parts are painted in order: the envelope, its flap as a white line, then the green badge over
// the lower right corner, and the tick last. The badge has radius 7 around (29, 27), so it just
// touches the right edge at 36 and cannot grow or move right without being clipped.
inline constexpr const char* EmailSent_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="36" height="36" viewBox="0 0 36 36"><rect x="3" y="8" width="30" height="20" rx="2" fill="#8500D1"/><path d="M4 9 L18 20 L32 9" fill="none" stroke="#FFFFFF" stroke-width="2.5"/><circle cx="29" cy="27" r="7" fill="#2E9E44"/><path d="M25.5 27 L28 29.5 L32.5 24.5" fill="none" stroke="#FFFFFF" stroke-width="2"/></svg>)svg";
// The same envelope and badge position as EmailSent_svg, so the two can be swapped without a jump.
// The cross is one path whose second M lifts the pen between the strokes, and both strokes are
// centred on the badge.
inline constexpr const char* EmailFailed_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="36" height="36" viewBox="0 0 36 36"><rect x="3" y="8" width="30" height="20" rx="2" fill="#777777"/><path d="M4 9 L18 20 L32 9" fill="none" stroke="#FFFFFF" stroke-width="2.5"/><circle cx="29" cy="27" r="7" fill="#D0021B"/><path d="M26.5 24.5 L31.5 29.5 M31.5 24.5 L26.5 29.5" fill="none" stroke="#FFFFFF" stroke-width="2"/></svg>)svg";

// The warning of an empty reference list.
inline constexpr const char* Warning_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="36" height="36" viewBox="0 0 36 36"><path fill="#E8A317" d="M18 3 L34 32 L2 32 Z"/><path fill="#FFFFFF" d="M16.5 12 L19.5 12 L19 23 L17 23 Z M16.3 26.5 A1.7 1.7 0 1 1 19.7 26.5 A1.7 1.7 0 1 1 16.3 26.5 Z"/></svg>)svg";
// The publishing pages' row icons (100 units square, dark grey): a sound wave for a recording,
// a record for a release, a picture with a plus, several pictures with a plus, a picture with
// a minus, a pencil, and a grey picture standing in for one that cannot be shown. The rows'
// "Remove RIN" uses TrashDark_svg.
inline constexpr const char* SoundWave_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100"><path fill="#616161" d="M8 42 H16 V58 H8 Z M22 30 H30 V70 H22 Z M36 16 H44 V84 H36 Z M50 26 H58 V74 H50 Z M64 8 H72 V92 H64 Z M78 34 H86 V66 H78 Z"/></svg>)svg";
// Three circles around (50, 50) with radii 44, 12 and 5: the ring between 5 and 12 is empty, and
// the centre lies inside all three outlines and so is filled again. The two quarter arcs are
// painted in white, so unlike the hole they do not take on the row's colour.
inline constexpr const char* Album_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100"><path fill="#616161" fill-rule="evenodd" d="M6 50 A44 44 0 1 1 94 50 A44 44 0 1 1 6 50 Z M38 50 A12 12 0 1 0 62 50 A12 12 0 1 0 38 50 Z M45 50 A5 5 0 1 1 55 50 A5 5 0 1 1 45 50 Z"/><path fill="none" stroke="#ffffff" stroke-width="2" d="M24 50 A26 26 0 0 1 50 24 M16 50 A34 34 0 0 1 50 16"/></svg>)svg";
// The frame is 6 units thick. Mountains and sun lie inside both frame outlines, so as a third
// outline they are filled. The badge is painted over the lower right corner, with a plus of
// 24-unit bars centred on it at (76, 74).
inline constexpr const char* ImageAdd_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100"><path fill="#616161" fill-rule="evenodd" d="M4 14 H76 V74 H4 Z M10 20 V68 H70 V20 Z M14 62 L32 38 L44 52 L54 42 L66 62 Z M50 30 A6 6 0 1 1 62 30 A6 6 0 1 1 50 30 Z"/><circle cx="76" cy="74" r="20" fill="#616161"/><path fill="#ffffff" d="M73 62 H79 V71 H88 V77 H79 V86 H73 V77 H64 V71 H73 Z"/></svg>)svg";
// The second picture is only an angled strip along the top and right, which is enough to look like
// one lying behind. Front picture and badge are placed differently from ImageAdd_svg, with the
// badge 2 units lower, so their coordinates cannot be copied across.
inline constexpr const char* ImagesAdd_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100"><path fill="#616161" fill-rule="evenodd" d="M16 4 H88 V58 H82 V10 H16 Z M4 18 H72 V72 H4 Z M10 24 V66 H66 V24 Z M14 60 L30 40 L40 52 L50 44 L62 60 Z M46 33 A5 5 0 1 1 56 33 A5 5 0 1 1 46 33 Z"/><circle cx="76" cy="76" r="20" fill="#616161"/><path fill="#ffffff" d="M73 64 H79 V73 H88 V79 H79 V88 H73 V79 H64 V73 H73 Z"/></svg>)svg";
// Picture and badge are those of ImageAdd_svg; only the sign differs, keeping the horizontal bar
// from 64 to 88. A change to one of the two belongs in the other.
inline constexpr const char* ImageRemove_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100"><path fill="#616161" fill-rule="evenodd" d="M4 14 H76 V74 H4 Z M10 20 V68 H70 V20 Z M14 62 L32 38 L44 52 L54 42 L66 62 Z M50 30 A6 6 0 1 1 62 30 A6 6 0 1 1 50 30 Z"/><circle cx="76" cy="74" r="20" fill="#616161"/><path fill="#ffffff" d="M64 71 H88 V77 H64 Z"/></svg>)svg";
// Cap, shaft and tip are three separate outlines with gaps between them. They do not overlap, so
// no even-odd rule is needed. This is a different drawing from Edit_svg, which is blue and 40
// units wide.
inline constexpr const char* Pencil_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100"><path fill="#616161" d="M70 8 L92 30 L84 38 L62 16 Z M58 20 L80 42 L34 88 L12 66 Z M9 70 L30 91 L4 96 Z"/></svg>)svg";
// A light grey square fills the whole area first, so this is an opaque tile, unlike the other
// icons of this group, which leave the row visible around them. The frame's opening shows that
// square, and the mountains and sun are filled again as the third outline.
inline constexpr const char* ImagePlaceholder_svg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100"><rect x="0" y="0" width="100" height="100" fill="#ededed"/><path fill="#a8a8a8" fill-rule="evenodd" d="M12 18 H88 V82 H12 Z M18 24 V76 H82 V24 Z M24 70 L44 44 L58 60 L68 50 L78 70 Z M62 36 A7 7 0 1 1 76 36 A7 7 0 1 1 62 36 Z"/></svg>)svg";
} // namespace iconData
} // namespace brvn

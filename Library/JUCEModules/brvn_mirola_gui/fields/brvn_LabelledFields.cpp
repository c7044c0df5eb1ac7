/*
 * Fills in the parts of the captioned fields that need no template: the help button and the page
 * it opens, the grey examples of the identifier fields, and the fixed choices of the yes/no and
 * update type fields. The behaviour itself comes from the base classes.
 */
namespace brvn
{
std::unique_ptr<SvgButton> createHelpButton()
{
    return std::make_unique<SvgButton> (iconData::HelpIcon_svg, iconData::HelpIconOver_svg, juce::String(), false);
}

void openHelpPage (const juce::URL& address, juce::Component* raisedBy)
{
    // The alert appears only when the launch reports failure, and it spells out the address with
    // its parameters so that the user can copy it.
    if (! webBrowser::launch (address))
        AlertWindow::browserLaunchFailureAlert (TRANS ("Please open this page in your browser:") + "\n"
                                                    + address.toString (true),
                                                AlertWindow::findOverlayTarget (raisedBy),
                                                raisedBy);
}

void showExampleWhenEmpty (juce::TextEditor& editor, const juce::String& example)
{
    editor.setTextToShowWhenEmpty (example, juce::Colour (0xff777777));
}

GridField::GridField() : IdentifierField ("GRid", 180)
{
    showExampleWhenEmpty (*field->editor, "e.g. A1-2425G-ABC1234002-M");
}

GridField::~GridField() = default;

IsrcField::IsrcField() : IdentifierField ("ISRC", 120)
{
    showExampleWhenEmpty (*field->editor, "e.g. US-SKG-19-12345");
}

IsrcField::~IsrcField() = default;

IswcField::IswcField() : IdentifierField ("ISWC", 120)
{
    showExampleWhenEmpty (*field->editor, "e.g. T-034.524.680-C");
}

IswcField::~IswcField() = default;

YesNoField::YesNoField() : ToggleButtonGroup ({ "Yes", "No" }) {}

YesNoField::~YesNoField() = default;

RinNotificationTypeField::RinNotificationTypeField()
    : ComponentWithLabel ("Update Type", 120, LabelJustification::left, false, "None")
{
    // Ids start at 1 because a juce::ComboBox uses 0 for "nothing selected".
    int id = 1;
    for (auto* type : { "Insert", "Update", "Addition", "Replace" })
        component.addItem (type, id++);
}

RinNotificationTypeField::~RinNotificationTypeField() = default;
} // namespace brvn

#pragma once

#include "SignedInUserWatch.h"
#include "bridge/ImportExportComponentBase.h"
#include "web/OnDemandRequest.h"
#include "web/PluginRequests.h"

/** The panel in which the project is sent to another user of the service by e-mail address.
    The export and send screen parks it below its bottom edge and slides it up; its close button
    slides it down again. Sending needs a stored login: without one the sign-in screen shows
    and nothing is sent; a login the service no longer accepts (401) is forgotten and the
    sign-in screen shows. A send the user cancels reports nothing and changes nothing. The
    recipient typed stays until the sign-in changes. */
class ExportSendPopupComponent : public ImportExportComponentBase
{
public:
    ExportSendPopupComponent (juce::ValueTree& root,
                              juce::UndoManager& firstUndoManager,
                              juce::UndoManager& secondUndoManager);
    ~ExportSendPopupComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    /** The bubble in the pop-up's own font (height 30), drawn inside the pop-up. */
    void showBubbleMessage (const juce::String& text,
                            juce::Component& target,
                            int milliseconds,
                            juce::BubbleComponent::BubblePlacement placement);

    /** Fills the request from the tree and the stored login, read afresh, and launches it. */
    void startSendProjectThread();

    inline static const juce::String notAnEmail { "Not an email" };

    OnDemandRequest<brvn::SendProjectThread> sendThread { *this };
    juce::Image backgroundImage;
    juce::ImageButton closeButton;
    juce::ImageButton sendButton;
    juce::TextEditor emailField;
    juce::ComponentAnimator animator;

private:
    /** The recipient was the last user's: a sign-out or sign-in empties the field. (setText,
        not clear(): a clear() made while the request window was up came back when it closed.) */
    SignedInUserWatch userWatch { stateTree,
                                  [this]
                                  {
                                      emailField.setText ({}, false);
                                      sendButton.setEnabled (false);
                                  } };

    void send();
    void sendFinished();
    void showLoginScreen();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ExportSendPopupComponent)
};

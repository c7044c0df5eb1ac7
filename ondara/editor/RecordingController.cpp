/*
 * Spreads one group of properties from the shown recording over the files listed in the editor
 * state. Each entry goes through the whole cycle of decode, change and encode before the next
 * begins, so no more than one decoded file is held at a time. Entries that cannot take the change
 * are collected by name with a reason and reported together after the loop.
 */
#include "RecordingController.h"

RecordingController::RecordingController (EditorState& state) : editorState (state) {}

void RecordingController::writeRecordingSectionDetailsToLoadedRins (const juce::String& sectionName,
                                                                    juce::Component* component) const
{
    const auto& shown = editorState.editorRin.rin.recording;
    juce::StringArray skipped;

    for (const auto& entry : editorState.loadedRinFiles)
    {
        const auto path = entry[brvn::RinFileIds::path].toString();
        // juce::File expects an absolute path, so any other text becomes an empty File, which
        // never exists and lands in the skipped list below. The name is taken without that check,
        // so an entry with no real path can still be named in the alert.
        const auto file = juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
        const auto name = juce::File::createFileWithoutCheckingPath (path).getFileName();

        if (! file.existsAsFile())
        {
            skipped.add (name + " (not saved yet)");
            continue;
        }

        auto result = brvn::RinXmlDecoder::decodeFile (file);

        // An empty document would replace the file's content; a lossy one its dropped roles.
        if (! result.decoded)
        {
            skipped.add (name + " (could not be read)");
            continue;
        }

        // The flags are a bit mask: only the rolesRemoved bit stops the write, and a file with
        // other warnings still goes through.
        if ((result.warningFlags & brvn::RinDecodeResult::rolesRemoved) != 0)
        {
            skipped.add (name + " (some of its roles would be lost)");
            continue;
        }

        auto& target = result.rin.recording;

        // The names must match exactly. Any other name changes no property, yet the file is still
        // encoded and written back.
        if (sectionName == "Release")
        {
            // copyPropertiesFrom also removes properties that the shown album lacks, so a field
            // left out there disappears from the target. The project id is an album property and
            // is spread too. Child nodes are not touched. The record label sits on the recording
            // node and needs its own copy.
            target.albumRef.album.tree.copyPropertiesFrom (shown.albumRef.album.tree, nullptr);
            target.record_label = shown.record_label.get();
        }
        else if (sectionName == "Technical")
        {
            target.source_format = shown.source_format.get();
            target.source_samplerate = shown.source_samplerate.get();
            target.source_bitdepth = shown.source_bitdepth.get();
            target.mix_format = shown.mix_format.get();
            target.mix_samplerate = shown.mix_samplerate.get();
            target.mix_bitdepth = shown.mix_bitdepth.get();
            target.contains_samples = shown.contains_samples.get();
            target.is_explicit = shown.is_explicit.get();
        }

        // The writer replaces the file in one step, which a read-only file would not stop.
        if (! file.hasWriteAccess() || ! brvn::RinXmlEncoder::writeToFile (result.rin, file))
        {
            brvn::AlertWindow::alert ({ "Details could not be written to loaded files",
                                        "Make sure none of the files are open in another program and try again.",
                                        "OK",
                                        {},
                                        {} },
                                      component,
                                      component);
            return;
        }
    }

    if (! skipped.isEmpty())
        brvn::AlertWindow::alert ({ "Some files were left unchanged",
                                    "The details were written to the other loaded files. These were left as they "
                                    "are:\n\n"
                                        + skipped.joinIntoString ("\n"),
                                    "OK",
                                    {},
                                    {} },
                                  component,
                                  component);
}

#pragma once

namespace brvn::rin1p1
{
/** Reads a RIN 1.1 document (the writer's layout, plus tags in any case and other producers'
    files whose elements are missing) into a new credits document. */
class XmlDecoder final : public RinXmlDecoderBase
{
public:
    explicit XmlDecoder (std::unique_ptr<safeXml::Document> parsedDocument);
    ~XmlDecoder() override = default;

    Rin getRin() const override;

    /** Gives the participants' studio and publisher references the order index of the
        participant they name; unresolvable studio references are blanked, unresolvable
        publisher references removed. A studio reference with an order index keeps it. */
    static void setPartyReferenceOrderIndexValues (std::vector<helpers::ParticipantNode>& participants);

private:
    // One step per list of the file, in the file's order; the work and the project are the
    // ones the recording names (rinXml::referencedChild).
    void readMusicalWorkList (Rin&,
                              safeXml::Element musicalWork,
                              std::vector<helpers::ParticipantNode>&,
                              const helpers::ReferenceIndex&) const;
    void readProjectList (Rin&, safeXml::Element project, bool ownFile) const;
    /** Another program's file names its label (ProjectLabelReference) and, where its
        DisplayArtistName is empty, its display artist (DisplayArtist) by party reference. */
    void readArtistAndLabelByReference (Rin&,
                                        safeXml::Element project,
                                        safeXml::Element soundRecording,
                                        const std::vector<helpers::ParticipantNode>&,
                                        const helpers::ReferenceIndex&) const;
    void readEquipmentList (Rin&, const std::vector<safeXml::Element>& recordingSessions) const;
};

namespace musicalWorkListHelpers
{
/** Stores the musical work's contributor roles into the participants (by reference_id). */
void parseParticipantRoles (safeXml::Element musicalWork,
                            std::vector<helpers::ParticipantNode>& participants,
                            const helpers::ReferenceIndex& byReference,
                            const helpers::ContributorElements& elements = helpers::getRin1p1ContributorElements());
} // namespace musicalWorkListHelpers
} // namespace brvn::rin1p1

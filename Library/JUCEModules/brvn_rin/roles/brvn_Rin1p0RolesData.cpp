/*
 * Holds the role vocabulary as literal rows, one function for each category. The first call of a
 * function passes its rows to detail::buildRin1p0Table, which makes one role per row in the order
 * written; a function-local static keeps the array for later calls. getAllRoles and
 * getRolesForCategory reach these functions through detail::categoryTables. A row's first text is
 * the token that look-ups compare; the second, where given, replaces the words splitIntoWords
 * would make of it. The roles header does not declare the builder or the row type, so their
 * definitions must come earlier in the same translation unit.
 */
namespace brvn::rin1p0::roles
{
// clang-format off
const juce::Array<RinParticipantRole>& getBrassRoles()
{
    // The language runs this initialiser once, even when several threads make the first call
    // together, so the table needs no lock. "Alpenhorn" has a second text because splitIntoWords
    // looks only for capitals: it would leave the word whole, while "AltoHorn" becomes "Alto Horn"
    // unaided.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Brass",
    {
        { "Alpenhorn", "Alpen Horn" }, { "AltoHorn" }, { "AltoSackbut" }, { "AltoTrombone" },
        { "AppomatoxBugle" }, { "BaritoneHorn" }, { "BassSackbut" }, { "BassTrombone" }, { "BassTrumpet" },
        { "BassTuba" }, { "BrassInstrument", "Brass" }, { "Bugle" }, { "Cimbasso" }, { "ClarinoTrumpet" },
        { "ContrabassTrombone" }, { "Cornet" }, { "Dungchen" }, { "Euphonium" }, { "Fiscorn" },
        { "Flugelhorn" }, { "FrenchHorn" }, { "Helicon" }, { "HeraldTrumpet" }, { "Jagdhorn" },
        { "KeyedTrumpet" }, { "Mellophone" }, { "NaturalHorn" }, { "NaturalTrumpet" }, { "Ophicleide" },
        { "PiccoloTrumpet" }, { "PocketTrumpet" }, { "PostHorn" }, { "Sackbut" }, { "Shofar" },
        { "SlideTrumpet" }, { "SopranoCornet" }, { "SopranoSaxophone" }, { "SopranoTrumpet" },
        { "Sousaphone" }, { "TenorHorn" }, { "TenorSackbut" }, { "TenorTuba" }, { "Trombone" },
        { "Trumpet" }, { "Tuba" }, { "ValveTrombone" }, { "WagnerTuba" }, { "WoodTrumpet" },
    });

    // The static outlives the call, so callers can hold the reference without copying the array.
    return roles;
}

// "Choir" and "Orchestra" also stand in the Music Group table. This table is second in
// detail::categoryTables and that one seventh, so a look-up of "Choir" with an empty category
// returns the role shown as "Choir", while the category "Music Group" returns "Choir Group".
const juce::Array<RinParticipantRole>& getContributorRoles()
{
    // Rows follow the shown text, not the token: "ComposerLyricist" comes after "Orchestra"
    // because it is shown as "Songwriter". "SubArranger" needs its second text for the hyphen, as
    // the split would give "Sub Arranger".
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Contributor",
    {
        { "Arranger" }, { "ArtDirector" }, { "Choir" }, { "Composer" }, { "Conductor" }, { "Director" },
        { "Ensemble" }, { "KeyCharacter" }, { "Lyricist" }, { "Orchestra" },
        { "ComposerLyricist", "Songwriter" }, { "SubArranger", "Sub-Arranger" }, { "Translator" },
        { "Unknown" },
    });

    return roles;
}

// "Drums" is both the category and the shown text of one role, but the two are separate keys:
// getRolesForCategory takes "Drums", while getRoleForRinValue finds the role only by its token
// "DrumSet".
const juce::Array<RinParticipantRole>& getDrumRoles()
{
    // Second texts here change words, not just spacing. "AnalogueDrumMachine" would otherwise read
    // "Analogue Drum Machine", and "Breakbeat" has no inner capital, so the split would return it
    // as it is.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Drums",
    {
        { "AnalogueDrumMachine", "Analog Drum Machine" }, { "DrumMachine" }, { "DrumSample" },
        { "DrumSet", "Drums" }, { "GrooveBox" }, { "Breakbeat", "Sampled Breakbeat" },
        { "SampledDrumMachine" },
    });

    return roles;
}

// Tokens match whole or not at all: "Engineer", "SecondEngineer" and "MixingSecondEngineer" are
// three roles, and a look-up does not fall back from a longer token to a shorter one.
const juce::Array<RinParticipantRole>& getEngineerRoles()
{
    // A second text applies to its own row alone. "ArtistVocalEngineer" is shown as "Vocal
    // Engineer" and so stands last, while "ArtistVocalSecondEngineer" still becomes "Artist Vocal
    // Second Engineer". The split keeps the case of every letter, hence "Transfers And Safeties
    // Engineer" with a capital "And".
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Engineer",
    {
        { "AdditionalEngineer" }, { "ArtistBackgroundVocalEngineer" }, { "ArtistVocalSecondEngineer" },
        { "DigitalAudioWorkstationEngineer" }, { "DigitalEditingEngineer" },
        { "DigitalEditingSecondEngineer" }, { "DirectStreamDigitalEngineer" }, { "Engineer" },
        { "FilmSoundEngineer" }, { "MasteringEngineer" }, { "MasteringSecondEngineer" },
        { "MixingEngineer" }, { "MixingSecondEngineer" }, { "OverdubEngineer" }, { "OverdubSecondEngineer" },
        { "PreProductionEngineer", "Pre-Production Engineer" }, { "ProgrammingEngineer" },
        { "RecordingEngineer" }, { "RecordingSecondEngineer" }, { "RemixingEngineer" },
        { "RemixingSecondEngineer" }, { "SecondEngineer" }, { "StringEngineer" }, { "TrackingEngineer" },
        { "TrackingSecondEngineer" }, { "TransfersAndSafetiesEngineer" },
        { "TransfersAndSafetiesSecondEngineer" }, { "ArtistVocalEngineer", "Vocal Engineer" },
    });

    return roles;
}

// Shown text cannot stand in for the token. "ElectricBassGuitar" is shown as "Bass", but the token
// "Bass" belongs to the Voice table, so getRoleForRinValue ("Bass", "Guitar / Fretted") returns
// the empty role.
const juce::Array<RinParticipantRole>& getGuitarRoles()
{
    // Digits and hyphens are not small letters, so the split puts no blank before a capital that
    // follows one. "Electric5StringBass" would become "Electric5String Bass" and "12-StringGuitar"
    // would become "12-String Guitar", which is why such rows carry a second text.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Guitar / Fretted",
    {
        { "12-StringElectricGuitar", "12 String Electric Guitar" },
        { "12-StringGuitar", "12 String Guitar" }, { "5-StringBanjo", "5 String Banjo" },
        { "AcousticBassGuitar" }, { "AcousticGuitar" }, { "ArcoAcousticBass" }, { "BajoSexto" }, { "Banjo" },
        { "BanjoGuitar" }, { "Banjolin" }, { "BaritoneGuitar" }, { "BaroqueGuitar" },
        { "ElectricBassGuitar", "Bass" }, { "BassBanjo" }, { "BassGuitar" }, { "CelloBanjo" },
        { "ChapmanStick" }, { "DobroGuitar" }, { "Electric5StringBass", "Electric Bass (5-String)" },
        { "Electric6StringBass", "Electric Bass (6-String)" }, { "ElectricGuitar" }, { "ElectricMandolin" },
        { "FretlessBassGuitar", "Fretlett Bass" }, { "Guitar" }, { "GuitarSynth" },
        { "HawaiianLapSteelGuitar" }, { "Hofner" }, { "LapSteelGuitar" }, { "Mandocello" }, { "Mandola" },
        { "Mandolele" }, { "Mandolin" }, { "Mandolino" }, { "Mandore" }, { "NylonStringGuitar" },
        { "PedalSteelGuitar" }, { "PiccoloBass" }, { "PortugueseGuitar" }, { "RenaissanceGuitar" },
        { "RomanticGuitar" }, { "TacomaPaposeAcousticGuitar", "Tacoma Papoose Acoustic Guitar" },
        { "TenorBanjo" }, { "TenorGuitar" }, { "Ukulele" },
    });

    return roles;
}

// The category is compared whole, with its blanks and slash: "Keyboard" or "Piano" alone gives the
// shared empty array.
const juce::Array<RinParticipantRole>& getKeyboardRoles()
{
    // Two neighbouring rows are shown as "Electric Piano": the token "ElectricPiano" through the
    // split, the row after it through its second text. Code that starts from the shown text cannot
    // tell them apart, so the token has to be kept with it. The split puts no blank before a digit
    // either, so a name followed directly by a number needs a second text.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Keyboard / Piano",
    {
        { "AcousticPiano" }, { "Bontempi" }, { "Chamberlin" }, { "Clavichord" }, { "Clavinet" },
        { "CrumarRoadrunner2", "Crumar Roadrunner 2" }, { "Dulcitone" }, { "ElectricOrgan" },
        { "ElectricPiano" }, { "WurlitzerElectricPiano", "Electric Piano" }, { "Farfisa" }, { "Fortepiano" },
        { "GrandPiano" }, { "Hammond" }, { "HammondB3" }, { "HammondC3" }, { "Harpsichord" }, { "Keyboard" },
        { "KeyboardBass" }, { "Lowrey" }, { "Lutheal" }, { "Mellotron" }, { "Pianet" }, { "PianoHarp" },
        { "Pianola" }, { "PreparedPiano" }, { "Rhodes" }, { "SampledKeyboard" }, { "Spinet" },
        { "SquarePiano" }, { "TackPiano" }, { "ToyPiano" }, { "UprightPiano" }, { "VakoOrchestron" },
        { "Virginals" }, { "Vox" }, { "Wurlitzer200A", "Wurlitzer 200A" }, { "WurlitzerOrgan" },
        { "YamahaCP80", "Yamaha CP-80" },
    });

    return roles;
}

// Many tokens here are bare style words. "Jazz" would be shown as just "Jazz", so its second text
// adds "Group"; "Quartet" already names a group and passes through the split unchanged.
const juce::Array<RinParticipantRole>& getMusicGroupRoles()
{
    // The split only adds blanks; it does not lower a letter or add an apostrophe. "PipeAndDrum"
    // would come out as "Pipe And Drum" and "ChildrensChoir" as "Childrens Choir", so both have a
    // second text.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Music Group",
    {
        { "Backgrounds", "Background Vocal Group" }, { "BigBand" }, { "BrassBand" }, { "BrassSection" },
        { "Chamber" }, { "ChildrensChoir", "Children's Choir" }, { "Choir", "Choir Group" },
        { "Country", "Country Group" }, { "Dectet" }, { "Duet" }, { "Electronic", "Electronic Group" },
        { "FemaleChoir" }, { "Folk", "Folk Group" }, { "Jazz", "Jazz Group" }, { "Latin", "Latin Group" },
        { "MaleChoir", "Male Choir Group" }, { "Marching", "Marching Group" },
        { "Military", "Military Group" }, { "MixedBackgrounds", "Mixed Backgrounds Group" },
        { "MixedChoir", "Mixed Choir Group" }, { "Nonet" }, { "Octet" }, { "Orchestra", "Orchesta Group" },
        { "PipeAndDrum", "Pipe and Drum Group" }, { "Pop", "Pop Group" }, { "Quartet" },
        { "Quintet", "Quinet" }, { "Rock", "Rock Group" }, { "Septet" }, { "Sextet" }, { "StringSection" },
        { "Trio" }, { "WindSection" },
    });

    return roles;
}

// The category text is stored in every role of the table and also appears in
// detail::categoryTables, where getRolesForCategory compares it. Change both together, or the
// category read from a role no longer finds the table it came from.
const juce::Array<RinParticipantRole>& getOrchestralStringsRoles()
{
    // In "ViolaDAmore" the D follows a small letter and gets a blank, but the A follows a capital
    // and does not, which would give "Viola DAmore". "Electric6StringViolin" would become
    // "Electric6String Violin". Rows without a second text keep their capitals, so
    // "ViolaDaBraccio" is shown as "Viola Da Braccio".
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Strings (Orchestral)",
    {
        { "AltoViol" }, { "AndeanHarp" }, { "BaroqueCello" }, { "BaroqueViola" }, { "BaroqueViolin" },
        { "BassViol" }, { "Cello" }, { "CelticHarp" }, { "ConcertHarp" }, { "DoubleBass" }, { "DoubleHarp" },
        { "DoubleViolin" }, { "DoublebassViol" }, { "ElectricCello" }, { "ElectricHarp" },
        { "ElectricUprightBass" }, { "ElectricViola" }, { "ElectricViolin" },
        { "Electric6StringViolin", "Electric Violin (6-String)" }, { "Fiddle" }, { "FolkHarp" },
        { "HardangerFiddle" }, { "MedievalFiddle" }, { "MedievalHarp" }, { "ParaguayanHarp" },
        { "StrohlViolin" }, { "TenorViol" }, { "TrebleViol" }, { "VenezualanHarp" }, { "VeracruzHarp" },
        { "Viol" }, { "Viola" }, { "ViolaDAmore", "Viola d'Amore" }, { "ViolaDaBraccio" },
        { "ViolaDaGamba", "Viola da Gamba" }, { "ViolaPomposa" }, { "Violin" }, { "ViolinoPiccolo" },
        { "WelshTripleHarp" }, { "WireStrungHarp" },
    });

    return roles;
}

// "ProductionCompany" stands in the Production table, so a look-up of it under "Organization"
// returns four empty strings; with an empty category it is found.
const juce::Array<RinParticipantRole>& getOrganizationRoles()
{
    // "DistributionCompany" relies on the split; "MusicPublisher" would read "Music Publisher"
    // without its second text.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Organization",
    {
        { "DistributionCompany" }, { "MusicPublisher", "Publisher" },
    });

    return roles;
}

// "OtherInstrument" and "Instrument" are ordinary tokens, not fallbacks: an unknown instrument
// yields the empty role, and a caller that wants one of these two has to ask for it.
const juce::Array<RinParticipantRole>& getOtherInstrumentRoles()
{
    // "DjScratching" sits between "OtherInstrument" and "Siren" because it is placed by its shown
    // text, "Scratch DJ". The split would give "Dj Scratching", since it leaves the small j alone.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Other Instrument",
    {
        { "BarrelOrgan" }, { "BicyclePump" }, { "Comb" }, { "Dictophone" }, { "HohnerGuitaret" },
        { "Instrument" }, { "JewsHarp" }, { "Kazoo" }, { "Looping" }, { "MechanicalInstrument" },
        { "MusicBox" }, { "Omnichord" }, { "OtherInstrument" }, { "DjScratching", "Scratch DJ" },
        { "Siren" }, { "SoundDesign" }, { "SoundEffects" }, { "ToyInstrument" }, { "Turntable" },
        { "WashtubBass" },
    });

    return roles;
}

// This table and "Percussion" are separate categories, and neither look-up searches the other:
// "Timpani" is found under "Percussion (Pitched)" but not under "Percussion".
const juce::Array<RinParticipantRole>& getPercussionPitchedRoles()
{
    // No row here has a second text, so splitIntoWords makes every shown name: "KhongWongLek"
    // becomes "Khong Wong Lek" and "Angklung" stays as it is. To show a role differently, add a
    // second text and leave the token alone, as files are matched by the token.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Percussion (Pitched)",
    {
        { "AgogoBells" }, { "Angklung" }, { "Balafon" }, { "Berimbau" }, { "BinghiDrum" }, { "Carillon" },
        { "Celesta" }, { "Chimes" }, { "Crotales" }, { "Duggi" }, { "Gambang" }, { "Gamelan" },
        { "GlassHarmonica" }, { "GlassHarp" }, { "Glockenspiel" }, { "HandBells" }, { "HandChimes" },
        { "Jawharp" }, { "Jug" }, { "Kalimba" }, { "Kendang" }, { "KhongWongLek" }, { "KhongWongYai" },
        { "Lithophone" }, { "Madal" }, { "Marimba" }, { "Marimbaphone" }, { "Marimbula" },
        { "Metallophone" }, { "Octoban" }, { "PaddleDrums" }, { "PitchedPercussionInstrument" },
        { "PongLang" }, { "Ranat" }, { "Rototoms" }, { "Saw" }, { "SingingBowls" }, { "SteelDrums" },
        { "Tabla" }, { "TalkingDrum" }, { "TempleBell" }, { "TempleBlocks" }, { "TibetanBells" },
        { "TibetanBowls" }, { "Timbales" }, { "Timpani" }, { "TongueDrum" }, { "TubularBells" },
        { "Vibraphone" }, { "Waterphone" }, { "WineGlasses" }, { "Xylophone" }, { "Xylorimba" },
    });

    return roles;
}

// The builder does not check for repeated tokens. The look-up walks the rows from the top and
// returns the first match, so a second row with the same token would appear in the list but could
// not be reached by a look-up. Search this long table before adding a row.
const juce::Array<RinParticipantRole>& getPercussionRoles()
{
    // Parentheses are part of the token: "SnareDrum" and "SnareDrum(Marching)" are two roles, and
    // plain "BassDrum" matches neither "BassDrum(Concert)" nor "BassDrum(Kick)". The split would
    // give "Bass Drum(Concert)", with no blank before the parenthesis, so these rows set their
    // text. "Tar(Percussion)" is shown as "Tar", just like "Tar(String)" in the Stringed
    // Instrument table; token and category tell them apart.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Percussion",
    {
        { "AfricanPercussion" }, { "Anvil" }, { "Atumpan" }, { "BassDrum(Concert)", "Bass Drum (Concert)" },
        { "BassDrum(Kick)", "Bass Drum (Kick)" }, { "Bata" }, { "BellTree" }, { "Bendir" }, { "Bodhran" },
        { "BodyPercussion" }, { "Bombo" }, { "BomboLeguero" }, { "Bones" }, { "Bongos" }, { "Bottles" },
        { "Brushes" }, { "Cabasa" }, { "Caixa" }, { "Caja" }, { "Cajon" }, { "Calabash" }, { "Castanet" },
        { "Caxixi" }, { "ChiryaTarang" }, { "Chocalho" }, { "Clapstick" }, { "Claves" }, { "Claypot" },
        { "Congas" }, { "Cowbell" }, { "Cuica" }, { "Cymbal(Crash)", "Cymbal (Crash)" },
        { "Cymbal(Ride)", "Cymbal (Ride)" }, { "Cymbal(Suspended)", "Cymbal (Suspended)" }, { "Cymbals" },
        { "Daf" }, { "Damaru" }, { "Davul" }, { "Dayereh" }, { "Defi" }, { "Dhol" }, { "Dholak" },
        { "Djembe" }, { "Dohol" }, { "Doumbek" }, { "DrumSticks" }, { "Dunun" }, { "ElephantBell" },
        { "FingerClicks" }, { "FingerCymbals" }, { "FingerSnaps" }, { "Flexatone" },
        { "FolkloricPercussion" }, { "FootStomp" }, { "Frog" }, { "Ganga" }, { "Gong" }, { "Guacharaca" },
        { "Guache" }, { "Guira" }, { "Guiro" }, { "HandClaps" }, { "HiHat" }, { "JamBlock" }, { "Jawbone" },
        { "Kanjira" }, { "Katsa" }, { "Khamak" }, { "Khartal" }, { "Khol" }, { "Knuckles" },
        { "LatinPercussion" }, { "Lokole" }, { "Manjira" }, { "Maracas" }, { "Mazhar" }, { "MetalCans" },
        { "MixedPercussion" }, { "MouthPercussion" }, { "Mridangam" }, { "Muharsing" }, { "Naal" },
        { "Nagara" }, { "OboromDrum" }, { "OrchestralPercussion" }, { "Palmas" }, { "Pandeiro", "Pandiero" },
        { "PercussionInstrument" }, { "PercussionSection" }, { "PotsAndPans" }, { "Qarkabeb" },
        { "Rainstick" }, { "Ratchet" }, { "Rattle" }, { "RecoReco" }, { "Repinique" }, { "RhythmStick" },
        { "Riq" }, { "Rnga" }, { "Rolmo" }, { "Sabar" }, { "SandBlocks" }, { "Scratcher" }, { "Shaker" },
        { "Shekere" }, { "Sistrum" }, { "Slapstick" }, { "SleighBells" }, { "SnareDrum" },
        { "SnareDrum(Marching)", "Snare Drum (Marching)" }, { "Spoons" }, { "SpringDrum" }, { "Sticks" },
        { "Surdo" }, { "Taal" }, { "Taarija" }, { "Tabor" }, { "Taiko" }, { "Tambora" }, { "Tamborim" },
        { "Tambourine" }, { "TaongaPuoro" }, { "Tar(Percussion)", "Tar" }, { "Tarol" }, { "TenorDrum" },
        { "Thavil" }, { "ThunderSheet" }, { "Timbau" }, { "Tingsha" }, { "Tompak" }, { "Toms" },
        { "Triangle" }, { "Txalaparta" }, { "Udu" }, { "UliUli" }, { "UnpitchedPercussionInstrument" },
        { "Urumee" }, { "Vibraslap" }, { "Washboard" }, { "WindChimes" }, { "WindMachine" },
        { "WobbleBoard" }, { "WoodBlock" }, { "Zerbaghali" }, { "ZydecoRubboard" },
    });

    return roles;
}

// "PreProduction" also stands in the Studio table with the same shown text. Production comes
// earlier in detail::categoryTables, so an empty category returns this role, with "Production" as
// its category; to get the other one, a caller must name "Studio".
const juce::Array<RinParticipantRole>& getProductionRoles()
{
    // Hyphens need a second text, as the split would turn "CoProducer" into "Co Producer".
    // "StudioProducer" is shown as "Producer" and therefore stands between "Pre-Production" and
    // "Production Company".
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Production",
    {
        { "AssistantProducer" }, { "CoExecutiveProducer", "Co-Executive Producer" },
        { "CoProducer", "Co-Producer" }, { "ExecutiveProducer" }, { "PostProducer", "Post-Producer" },
        { "PreProduction", "Pre-Production" }, { "StudioProducer", "Producer" }, { "ProductionCompany" },
        { "ProductionManager" }, { "ReissueProducer" },
    });

    return roles;
}

// Free-reed instruments such as "Harmonica" and "Concertina" are found under this category, next
// to the clarinets and saxophones; the keyboard table does not hold them.
const juce::Array<RinParticipantRole>& getReedRoles()
{
    // One row has a second text: "OboeDAmore" would become "Oboe DAmore", because its A follows a
    // capital. "OboeDaCaccia" splits without help into "Oboe Da Caccia". Comparison is by whole
    // token, so the short "Pi" does not match "PianoAccordion", and "Clarinet" does not match
    // "BassClarinet".
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Reed Instrument",
    {
        { "Alboka" }, { "AltoClarinet" }, { "AltoCrumhorn" }, { "AltoRecorder" }, { "AltoSaxophone" },
        { "AltoShawm" }, { "Arghul" }, { "Aulochrome" }, { "Bagpipes" }, { "Bandoneon" }, { "BaritoneOboe" },
        { "BaritoneSaxophone" }, { "BaroqueBassoon" }, { "BaroqueClarinet" }, { "BaroqueOboe" },
        { "BassClarinet" }, { "BassDulcian" }, { "BassHarmonica" }, { "BassSaxophone" }, { "BassShawm" },
        { "BassetClarinet" }, { "BassetHorn" }, { "Bassoon" }, { "Bombard" }, { "Chalumeau" },
        { "ChromaticButtonAccordion" }, { "ChromaticHarmonica" }, { "Clarinet" }, { "Concertina" },
        { "ContraAltoClarinet" }, { "ContrabassClarinet" }, { "ContrabassSarrusophone" },
        { "ContrabassSaxophone" }, { "Contrabassoon" }, { "Cordovox" }, { "Crumhorn" },
        { "DiatonicButtonAccordion" }, { "Diple" }, { "Dulcian" }, { "ElectronicBagpipes" },
        { "EnglishHorn" }, { "Ghaita" }, { "Guanzi" }, { "Gyaling" }, { "Harmonica" }, { "Harmonium" },
        { "Heckelphone" }, { "HighlandPipes" }, { "HotFountainPen" }, { "Khene" }, { "Launeddas" },
        { "Manzello" }, { "Melodian" }, { "Melodica" }, { "MiniatureKhene" }, { "Mizmar" }, { "MouthOrgan" },
        { "Musette" }, { "Nadaswaram" }, { "Oboe" }, { "OboeDAmore", "Oboe D'Amore" }, { "OboeDaCaccia" },
        { "Pi" }, { "PianoAccordion" }, { "PiccoloClarinet" }, { "Pungi" }, { "Rackett" },
        { "Rauschpfeife" }, { "ReedInstrument" }, { "ReedOrgan" }, { "Sarrusophone" }, { "Saxello" },
        { "Saxophone" }, { "Serpent" }, { "Shawm" }, { "Sheng" }, { "Sho" }, { "ShrutiBox" },
        { "SlideSaxophone" }, { "SopraninoSaxophone" }, { "SopranoClarinet" }, { "SopranoCrumhorn" },
        { "SopranoDulcian" }, { "SopranoShawm" }, { "Sordun" }, { "Stritch" }, { "Tarogato" },
        { "TenorClarinet" }, { "TenorCrumhorn" }, { "TenorDulcian" }, { "TenorSaxophone" }, { "TenorShawm" },
        { "ToyAccordion" }, { "UilleanPipes" }, { "Xaphoon" }, { "Zummara" }, { "Zurla" }, { "Zurna" },
    });

    return roles;
}

// Bowed orchestral instruments have a table of their own, "Strings (Orchestral)". "Violin" is not
// found under "Stringed Instrument", and "Sitar" is not found under the orchestral one.
const juce::Array<RinParticipantRole>& getStringedRoles()
{
    // "Tar(String)" carries its qualifier in the token only; without the second text the split
    // would leave it unchanged, as its S follows a parenthesis. "ViTar" would become "Vi Tar",
    // without the hyphen. The other rows depend on where the token has capitals: "DanBau" gives
    // "Dan Bau", while "Nyckelharpa" stays one word.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Stringed Instrument",
    {
        { "AfricanHarp" }, { "ArchLute" }, { "Autoharp" }, { "Baglama" }, { "Balalaika" }, { "Bandura" },
        { "Bandurria" }, { "Banhu" }, { "Baryton" }, { "BassCittern" }, { "BassRebec" },
        { "BassoDaBraccio" }, { "Biwa" }, { "Bouzouki" }, { "Bozoq" }, { "Cavaquinho" }, { "Charango" },
        { "Cimbalom" }, { "Citole" }, { "Cittern" }, { "Craviola" }, { "Crwth" }, { "Cuatro" }, { "Cumbus" },
        { "DanBau" }, { "DanTranh" }, { "Dilruba" }, { "Dombra" }, { "Domra" }, { "Dranyen" },
        { "Drehleier" }, { "Dutar" }, { "Dzuddahord" }, { "Ektara" }, { "ElectricSitar" }, { "Ennanga" },
        { "EpinetteDesVosges" }, { "Erhu" }, { "Esraj" }, { "Gadulka" }, { "Gardon" }, { "Gayageum" },
        { "Ghaychak" }, { "Gittern" }, { "Guitarron" }, { "Guqin" }, { "Gusli" }, { "Guzheng" },
        { "HammeredDulcimer" }, { "Huapanguera" }, { "HurdyGurdy" }, { "IrishBouzouki" }, { "Jakhay" },
        { "JaranaJarocha" }, { "Jinghu" }, { "Kacapi" }, { "Kantele" }, { "Kanun" }, { "Kemenche" },
        { "Khim" }, { "Kokin" }, { "Kora" }, { "Koto" }, { "Kugo" }, { "Langeleik" }, { "Laouto" },
        { "Leona" }, { "Lirone" }, { "Lute" }, { "LyraViol" }, { "Lyre" }, { "Marxophone" },
        { "MohanVeena" }, { "MusicalBow" }, { "Ngoni" }, { "Njarka" }, { "Nyatiti" }, { "Nyckelharpa" },
        { "Organistrum" }, { "Orpharion" }, { "Oud" }, { "Pandura" }, { "Pedabro" }, { "Phin" },
        { "Phonofiddle" }, { "Pipa" }, { "PluckedDulcimer" }, { "Psaltery" }, { "Rabel" }, { "Rebab" },
        { "Rebec" }, { "Regal" }, { "Santoor" }, { "Sarangi" }, { "Sarod" }, { "Saung" }, { "SawDuang" },
        { "Shamisen" }, { "Simsimiyya" }, { "Sintir" }, { "Sitar" }, { "SopranoDomra" },
        { "StringInstrument" }, { "Strumstick" }, { "Surbahar" }, { "Swarmandal" }, { "Tambura" },
        { "Tanbour" }, { "Tanpura" }, { "Tar(String)", "Tar" }, { "TenorRebec" }, { "Theorbo" },
        { "Timple" }, { "Tiple" }, { "TrebleRebec" }, { "Tres" }, { "TrombaMarina" }, { "Tumbi" },
        { "Tzouras" }, { "Valiha" }, { "Veena" }, { "ViTar", "Vi-Tar" }, { "VichitraVeena" }, { "Vielle" },
        { "Vihuela" }, { "ViolaCaipira" }, { "Xalam" }, { "Yangqin" }, { "YayliTambur" }, { "Yokin" },
        { "Yueqin" }, { "Zeze" }, { "Zhonghu" }, { "Zither" },
    });

    return roles;
}

// These tokens name kinds of work, not people: "Mixing" is here, while "MixingEngineer" is in the
// Engineer table. "Production" is a role token here and also the category text of another table,
// so the order of the arguments to getRoleForRinValue matters.
const juce::Array<RinParticipantRole>& getStudioRoles()
{
    // "PreProduction" has the same second text as its row in the Production table. Change both
    // together if the two are to keep reading alike.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Studio",
    {
        { "ArtistVocals" }, { "DigitalEditing" }, { "Editing" }, { "LivePerformance" }, { "Mastering" },
        { "Mixing" }, { "Overdub" }, { "PreProduction", "Pre-Production" }, { "Production" }, { "Project" },
        { "Remixing" }, { "Tracking" }, { "Transfer" }, { "TransfersAndSafeties" }, { "Vocal" },
    });

    return roles;
}

// The category text must be passed in full, as "Synthesizer / Sequencer"; the shorter
// "Synthesizer" is a role token and names no table.
const juce::Array<RinParticipantRole>& getSynthRoles()
{
    // The split keeps letter case, so an abbreviation that a token writes with one capital needs a
    // second text to be shown in capitals, and so does a hyphen inside a model number. Other
    // second texts shorten or reword: "SampleSequencer" is shown as "Sequencer" and
    // "AnalogueSynthesizer" as "Analog Synthesizer". Rows are placed by that shown text.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Synthesizer / Sequencer",
    {
        { "AkaiMPC1000", "Akai MPC-1000" }, { "AkaiS1000" }, { "AnalogueSynthesizer", "Analog Synthesizer" },
        { "ArpeggiatingSynth" }, { "Casio" }, { "ClaviaNordLead" },
        { "ComputermusicSynthesis", "Computermusic Synth" }, { "DigitalSynthesizer" }, { "Doepfer" },
        { "Electronium" }, { "EmsVSC3", "EMS VSC3" }, { "FairlightCmi", "Fairlight CMI" }, { "Korg" },
        { "KorgMicrokorg" }, { "KorgMS10" }, { "KorgTrident" }, { "Moog" }, { "MoogMinimoog" },
        { "MoogPolymoog" }, { "MoogRogue" }, { "MoogTaurusBassPedals" }, { "MoogVoyager" }, { "Novachord" },
        { "NovationBassStation" }, { "Oberheim" }, { "SpectrasonicsOmnisphere", "Omnisphere" },
        { "OndesMartenot" }, { "Optigan" }, { "SequentialCircuitsProphet5", "Prophet 5" }, { "RolandJuno" },
        { "RolandJuno60", "Roland Juno-60" }, { "RolandJupiter8", "Roland Jupiter-8" },
        { "RolandTB303", "Roland TB-303" }, { "SampleSequencer", "Sequencer" }, { "SoftwareSynthesizer" },
        { "Stylophone" }, { "Synclavier" }, { "SynthBass" }, { "SynthBrass" }, { "SynthChoir" },
        { "SynthLead" }, { "SynthPad" }, { "SynthSteelDrums" }, { "Synthesizer" }, { "Theremin" },
        { "YamahaCS80", "Yamaha CS-80" }, { "YamahaQY70" },
    });

    return roles;
}

// Short tokens gain a word when shown: "Bass" becomes "Bass Vocals" and "Female" becomes "Female
// Voice". No other table has the token "Bass", so even a look-up with an empty category returns
// this voice role and not an instrument.
const juce::Array<RinParticipantRole>& getVoiceRoles()
{
    // Row order is not the order of the shown texts here: "FemaleBackgrounds" stands among the F
    // tokens but is shown as "Background Vocals (Female)". A sorted display has to sort for
    // itself, because getRolesForCategory and getAllRoles hand out the rows as written.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Voice",
    {
        { "Alto", "Alto Vocals" }, { "Baritone", "Baritone Vocals" }, { "BassBaritone" },
        { "Bass", "Bass Vocals" }, { "ChildrensBackgrounds", "Children's Backgrounds" },
        { "Child", "Children's Vocals" }, { "Contrabass", "Contrabass Vocals" },
        { "Contralto", "Contralto Vocals" }, { "Countertenor", "Countertenor Vocals" }, { "FeaturedPart" },
        { "Featuring" }, { "FemaleBackgrounds", "Background Vocals (Female)" }, { "Female", "Female Voice" },
        { "HighRegisterPerformer", "High Vocal Register Vocals" },
        { "LowRegisterPerformer", "Low Vocal Register Vocals" },
        { "MaleBackgrounds", "Background Vocals (Male)" }, { "Male", "Male Voice" },
        { "MediumRegisterPerformer", "Medium Vocal Register Vocals" },
        { "MezzoSoprano", "Mezzo-soprano Vocals" }, { "Mixed", "Mixed Gender Voice" },
        { "Neutral", "Neutral Voice" }, { "Piccolo", "Piccolo Vocals" }, { "Solo", "Solo Vocals" },
        { "Soloist" }, { "Sopranino", "Sopranino Vocals" }, { "Soprano", "Soprano Vocals" },
        { "SpecialGuest" }, { "Tenor", "Tenor Vocals" }, { "VocalAccompaniment" }, { "VocalEnsemble" },
        { "Voice", "Vocals" },
    });

    return roles;
}

// The last table in detail::categoryTables: its roles close the combined list, and a look-up with
// an empty category compares them after all the others. The first such look-up builds all nineteen
// tables, even if the token stands in the first one.
const juce::Array<RinParticipantRole>& getWindRoles()
{
    // "WoodwindSection" is shown as "Woodwind" and "Cornetto" as "Cornett"; the split could only
    // have added a blank to the first and would have left the second alone. "BosunsWhistle" has no
    // second text and is shown as "Bosuns Whistle", without an apostrophe.
    static const juce::Array<RinParticipantRole> roles = detail::buildRin1p0Table ("Wind Instrument",
    {
        { "AltoFlute" }, { "Apito" }, { "Bansuri" }, { "BaroqueFlute" }, { "BaroqueRecorder" },
        { "BassFlute" }, { "BassRecorder" }, { "Bawu" }, { "BirdWhistle" }, { "BosunsWhistle" },
        { "Calliope" }, { "ConchShell" }, { "ContrabassRecorder" }, { "Cornetto", "Cornett" },
        { "Didgeridoo" }, { "Dizi" }, { "Duduk" }, { "ElectronicWindInstrument" }, { "Fife" }, { "Flabiol" },
        { "Flageolet" }, { "Floyera" }, { "Flute" }, { "Fujara" }, { "Gasba" }, { "Gemshorn" },
        { "GermanFlute" }, { "GreatBassRecorder" }, { "IrishLowWhistle" }, { "Kaval" }, { "Khlui" },
        { "LakotaLoveFlute" }, { "Lur" }, { "Lyricon" }, { "Mijwiz" }, { "Nai" }, { "NeyFlute" },
        { "Ocarina" }, { "Paixiao" }, { "PanFlute" }, { "PiccoloFlute" }, { "Pinkillu" }, { "Pipe" },
        { "PipeOrgan PipeOrgan", "Pipe Organ" }, { "PoliceWhistle" }, { "PositiveOrgan" }, { "Quena" },
        { "Quenacho" }, { "Recorder Recorder", "Recorder" }, { "Rondador" }, { "Shakuhachi" },
        { "Shelltone" }, { "Shenai" }, { "ShviWhistle" }, { "Siku" }, { "SlideWhistle" },
        { "SopraninoRecorder" }, { "SopranoRecorder" }, { "Suling" }, { "Suona" }, { "Tarka" },
        { "TenorFlute" }, { "TenorRecorder" }, { "TinWhistle" }, { "TraversoFlute" }, { "Tusselfloyte" },
        { "WillowFlute" }, { "WindInstrument" }, { "WoodFlute" }, { "WoodwindSection", "Woodwind" },
        { "Wot" }, { "Xiao" }, { "Xun" }, { "Zampona" }, { "Zourna" },
    });

    // getAllRoles copies these entries into its own array, so the combined list and this table are
    // separate objects with equal contents.
    return roles;
}
// clang-format on
} // namespace brvn::rin1p0::roles

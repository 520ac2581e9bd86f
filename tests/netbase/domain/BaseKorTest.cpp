/*
 * Takes a base through its life on disk: creation, saving, reopening, reading aggregated and older
 * layouts, and refusing files that do not fit, then the dialogs and domain steps around those
 * operations. The fixture registers two tables, codes 14 and 38, before a base is built, and Creer
 * makes a base at index 0 with its files in the test's own folder. Several tests write raw bytes
 * or check fixed offsets, so the file layout is verified apart from the code that reads it. The
 * base index, connection state, program version and message box are global, so a test that changes
 * one has to leave it fit for the next.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "foundation/objects/Fondation.h"
#include "foundation/system/ComparateursCles.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/system/OptionsWrapperLibrairies.h"
#include "netbase/ExceptionNet.h"
#include "netbase/FormatterEssai.h"
#include "netbase/NetFichier.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/EnteteFichierBase.h"
#include "netbase/files/FormattersFichierKor.h"
#include "netbase/domain/TableKorEssai.h"
#include "platform/AffichageMessage.h"

namespace korvale {
namespace {

using Octets = std::vector<uint8_t>;

// Memory record of the test tables: position, ident, 8 bytes of payload. On file: ident and the
// payload, 8 bytes of it from version 10 on, 4 before (older files are converted on reading).
constexpr int32_t TAILLE_MEMOIRE = 16;
// One row for each base index and one column for each table: column 0 serves .ELE and column 1
// serves .CLA. The declarations receive addresses into this array, so it has to outlive the bases.
PXi g_handles[NOMBRE_BASES][2];

// The rank must differ between tables, otherwise two of them would work in the same record handle.
void DeclarerTable(TKorCustomNetBase& base, uint8_t code, const char* extension, int rang) {
  essai::DeclarerTableKorEssai(base, code, extension, &g_handles[base.DonnerIndex()][rang]);
}

using PBase = std::unique_ptr<TKorCustomNetBase, TLibererObjet>;

// Serves both as the program's version and as that of the bases created here, so version tests are
// written relative to 10.0.1.0.
const TypeVersion kProgramme{"", 10, 0, 1, 0};

// A file that cannot be opened gives an empty vector, so callers check the size before they index
// into it.
Octets LireFichier(const std::string& nom) {
  std::ifstream in(nom, std::ios::binary);
  return Octets((std::istreambuf_iterator<char>(in)), {});
}
void EcrireFichier(const std::string& nom, const Octets& o) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement and the
  // file can be read back at once.
  std::ofstream(nom, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(o.data()),
                                                               static_cast<std::streamsize>(o.size()));
}
uint32_t Lire32(const Octets& o, size_t p) {
  uint32_t v;
  // Copying the bytes avoids an unaligned read, as offsets need not be multiples of 4. The caller
  // makes sure 4 bytes remain from p on.
  std::memcpy(&v, o.data() + p, 4);
  return v;
}
void Ecrire32(Octets& o, size_t p, uint32_t v) { std::memcpy(o.data() + p, &v, 4); }
void AjouterMots(Octets& o, std::initializer_list<uint16_t> mots) {
  // Words go low byte first: 9 becomes 09 00, as the older headers expect.
  for (uint16_t m : mots) o.push_back(static_cast<uint8_t>(m)), o.push_back(static_cast<uint8_t>(m >> 8));
}

// Whether a message appears anywhere in the result's tree.
bool Contient(IResultat* r, const std::string& texte) {
  if (r == nullptr) return false;
  if (r->DonnerMessage().find(texte) != std::string::npos) return true;
  // Only a TResultat has children to walk; another kind of result is judged on its own message.
  // The search goes depth first and stops at the first match.
  if (auto* t = dynamic_cast<TResultat*>(r))
    for (int32_t i = 0; i < t->NombreSousResultats(); ++i)
      if (Contient(t->SousResultat(i).get(), texte)) return true;
  return false;
}

class BaseKor : public ::testing::Test {
 protected:
  void SetUp() override {
    InitialiserFondation();
    InitialiserBaseReseau();
    InitialiserTablesKor();
    EnregistrerFormattersFichierKor();
    DefinirNiveauNotification(0, true);
    ModifierIndiceBaseCourante(0);
    // Set again for each test, because the program version is global and the domain steps test
    // changes it while it runs.
    TNetBase::DefinirVersionProgramme(kProgramme);
    OublierDeclarationsTablesDomaine();
    // Registered out of order: the base declares them in its fixed order (".CLA" before ".ELE").
    EnregistrerDeclarationTableDomaine(".ELE", [](TKorCustomNetBase& b) { DeclarerTable(b, 38, ".ELE", 0); });
    EnregistrerDeclarationTableDomaine(".CLA", [](TKorCustomNetBase& b) { DeclarerTable(b, 14, ".CLA", 1); });
  }
  void TearDown() override {
    OublierDeclarationsTablesDomaine();
    ModifierIndiceBaseCourante(0);
  }
  // The version is set before the files are created. The caller owns the base, and calling this
  // again in the same test gives a new base under the same index and file name.
  PBase Creer() {
    PBase b(new TKorCustomNetBase(0));
    b->DefinirVersion(kProgramme, true);
    b->CreerBase(Nom(), {}, nullptr);
    return b;
  }
  // The table number is looked up from code 38 for this base's own index, so nothing here depends
  // on the order of registration.
  TNetXi* Eleves(TKorCustomNetBase& b) {
    return dynamic_cast<TNetXi*>(b.DonnerTableNetXi(DonnerNumerosTablesDeBase(b.DonnerIndex())[38]));
  }
  static uint32_t Ajouter(TNetXi* t, uint32_t ident, uint32_t charge) {
    // Position and the last 4 payload bytes stay zero; only ident and charge are meaningful to the
    // tests.
    uint8_t r[TAILLE_MEMOIRE] = {};
    std::memcpy(r + 4, &ident, 4);
    std::memcpy(r + 8, &charge, 4);
    uint32_t numero = 0;
    TErreur* e = t->Creer(r, numero);
    EXPECT_EQ(e, nullptr) << (e ? e->DonnerMessage() : "");
    return numero;
  }
  static uint32_t Charge(TNetXi* t, uint32_t ident) {
    // A found record is left in the table's buffer, which is read just below. A missing one gives
    // 0xDEAD, so a comparison fails instead of reading what a previous search left there; do not
    // use that value as a charge.
    if (!t->ChercherParIdent(ident)) return 0xDEAD;
    uint32_t v;
    std::memcpy(&v, t->DonnerXi() + 8, 4);
    return v;
  }
  std::string Nom() const { return dossier / "Base.KOR"; }
  essai::TDossierEssai dossier{"basekor"};
};

TEST_F(BaseKor, TablesAreDeclaredInTheFixedOrderAndFoundByCode) {
  PBase b = Creer();
  ASSERT_EQ(b->DonnerNombreTables(), 2);
  EXPECT_EQ(b->DonnerTableNetXi(0)->DonnerNom(), ".CLA");
  // The array is indexed by table code and gives the declaration number: 14 comes first and 38
  // second, although .ELE was registered before .CLA.
  EXPECT_EQ(DonnerNumerosTables()[14], 0);
  EXPECT_EQ(DonnerNumerosTables()[38], 1);
  EXPECT_TRUE(dynamic_cast<TNetXiKor*>(Eleves(*b))->EstTableDomaine());
  EXPECT_EQ(DonnerNetBaseKor(0), b.get());
  EXPECT_EQ(b->DonnerNombreFichiers(), 3);  // the main file, then one per table
}

// Disconnecting the current base hands its control object to the procedure and resets the
// connection state; without a procedure only the state changes.
TEST_F(BaseKor, DisconnectingTheCurrentBaseGivesItsControlAndResetsTheState) {
  PBase b = Creer();
  IControleBase* recu = nullptr;
  DefinirEtatConnexion(1);
  DeconnecterBaseCourante([&](IControleBase* controle) { recu = controle; });
  EXPECT_EQ(recu, static_cast<IControleBase*>(&b->DonnerControle()));
  EXPECT_EQ(DonnerEtatConnexion(), 0);
  DefinirEtatConnexion(1);
  DeconnecterBaseCourante();
  EXPECT_EQ(DonnerEtatConnexion(), 0);
  ModifierIndiceBaseCourante(2);  // no base there
  // A non-null value goes in first, so the null found afterwards proves that the procedure was
  // called, and called with no control object.
  recu = &b->DonnerControle();
  DeconnecterBaseCourante([&](IControleBase* controle) { recu = controle; });
  EXPECT_EQ(recu, nullptr);
}

TEST_F(BaseKor, SaveAndReopenInTheCurrentFormat) {
  // Kept outside the block, because the first base must be gone before a second one is opened at
  // the same index and on the same files.
  std::string identifiant;
  {
    PBase b = Creer();
    Ajouter(Eleves(*b), 5, 50);
    Ajouter(Eleves(*b), 9, 90);
    // A save returns null on success and a result describing the problem otherwise.
    TResultat* r = b->Enregistrer(nullptr, nullptr);
    ASSERT_EQ(r, nullptr) << r->DonnerMessage();
    identifiant = b->DonnerIdentifiantFichier();
  }
  const Octets kor = LireFichier(Nom());
  ASSERT_GE(kor.size(), 316u);
  // The signature is stored low byte first: 00 FF here, and BD ED for a table file below. The
  // third byte is 1 for the main file and 2 for a table.
  EXPECT_EQ(kor[0], 0x00);
  EXPECT_EQ(kor[1], 0xFF);
  EXPECT_EQ(kor[2], 1);
  EXPECT_EQ(Lire32(kor, 260), 10u);
  EXPECT_EQ(Lire32(kor, 268), 1u);
  EXPECT_EQ(LireIdentifiantBase(kor.data()), identifiant);
  EXPECT_EQ(identifiant.size(), 38u);

  Octets ele = LireFichier(dossier / "Base.ELE");
  // The 316-byte header is followed by a 4-byte counter and three slots of 12 bytes, 356 bytes in
  // all. Slot 0 is reserved and filled with FF, so record n starts at 320 + 12 * n: 332 for the
  // first and 344 for the second.
  ASSERT_EQ(ele.size(), 316u + 4 + 3 * 12);
  EXPECT_EQ(ele[0], 0xBD);
  EXPECT_EQ(ele[1], 0xED);
  EXPECT_EQ(ele[2], 2);
  EXPECT_EQ(LireIdentifiantBase(ele.data()), identifiant);
  EXPECT_EQ(Octets(ele.begin() + 320, ele.begin() + 332), Octets(12, 0xFF));  // header block
  EXPECT_EQ(Lire32(ele, 332), 5u);                                               // slot 1
  EXPECT_EQ(Lire32(ele, 344), 9u);                                               // slot 2
  Ecrire32(ele, 316, 42);  // the counter is the file's: it must come back unchanged
  EcrireFichier(dossier / "Base.ELE", ele);

  PBase b(new TKorCustomNetBase(0));
  ASSERT_TRUE(b->LireDepuisFichier(Nom(), {}, nullptr)) << (b->DonnerCompteRendu() ? b->DonnerCompteRendu()->DonnerMessage() : "");
  EXPECT_EQ(DonnerEtatConnexion(), 1);
  TNetXi* t = Eleves(*b);
  EXPECT_EQ(t->DonnerNombreArticles(), 2u);
  EXPECT_EQ(Charge(t, 5), 50u);
  EXPECT_EQ(Charge(t, 9), 90u);
  // The highest ident is 9, so 42 can only come from the file: opening a base does not recompute
  // the counter from its records.
  EXPECT_EQ(t->DonnerCompteurIdent(), 42u);
  ASSERT_EQ(b->Enregistrer(nullptr, nullptr), nullptr);
  EXPECT_EQ(Lire32(LireFichier(dossier / "Base.ELE"), 316), 42u);
}

TEST_F(BaseKor, TheAggregatedFileCarriesTheWholeBaseAndReadsBack) {
  const std::string agrege = dossier / "Copie.KOR";
  {
    PBase b = Creer();
    Ajouter(Eleves(*b), 5, 50);
    Ajouter(Eleves(*b), 9, 90);
    // The file stream is declared before the formatter that points to it, so it is destroyed after
    // it. Both are gone at the end of the block, before the file is read as bytes.
    TFluxFichier flux(agrege, fmCreate);
    TKorFormatterFichierKorAgrege formatter(&flux, b.get());
    TResultat* r = formatter.EcrireFichierAgrege(nullptr);
    ASSERT_EQ(r, nullptr) << r->DonnerMessage();
  }
  const Octets octets = LireFichier(agrege);
  ASSERT_GT(octets.size(), 4u);
  EXPECT_EQ(octets[0], 0xF0);  // signature 0xFFF0
  EXPECT_EQ(octets[1], 0xFF);
  {
    TFluxMemoire flux(std::string(octets.begin(), octets.end()));
    // The class is found from the extension and the first bytes; .KOR alone is not enough, since
    // the main file and the aggregated one share it.
    EXPECT_EQ(TNetFormatter::ChercherClasseLecture(".KOR", flux), ClasseNetFormatter<TKorFormatterFichierKorAgrege>());
    TypeVersion lue;
    // Reading the version needs no base, hence the null pointer.
    TKorFormatterFichierKorAgrege formatter(&flux, nullptr);
    EXPECT_EQ(formatter.LireVersion(lue), 1);
    EXPECT_EQ(FormaterVersion(lue, false, 4, ""), FormaterVersion(kProgramme, false, 4, ""));
  }

  // Read back into a fresh base: both tables, their records and the base's files are untouched.
  PBase b = Creer();
  TFluxFichier flux(agrege, fmOpenRead);
  TKorFormatterFichierKorAgrege formatter(&flux, b.get());
  TResultat* r = formatter.LireFichierAgrege(nullptr);
  ASSERT_EQ(r, nullptr) << r->DonnerMessage();
  TNetXi* t = Eleves(*b);
  EXPECT_EQ(t->DonnerNombreArticles(), 2u);
  EXPECT_EQ(Charge(t, 5), 50u);
  EXPECT_EQ(Charge(t, 9), 90u);

  // A file cut short is an error reported by the formatter, never a crash nor a success.
  for (size_t taille : {size_t{2}, octets.size() - 3}) {
    // Two lengths are tried: 2 bytes keep the signature and nothing else, and the other cuts 3
    // bytes off the end, so that the failure comes at the very start or at the very last data.
    TFluxMemoire court(std::string(octets.begin(), octets.begin() + static_cast<std::ptrdiff_t>(taille)));
    TKorFormatterFichierKorAgrege lecteur(&court, b.get());
    bool echec = false;
    try {
      // A failure may come back as a result or be thrown as EExceptionAbandonLecture; either is
      // accepted, and a null result counts as success.
      IPtr<IResultat> e(lecteur.LireFichierAgrege(nullptr));
      echec = e != nullptr;
    } catch (const EExceptionAbandonLecture&) {
      echec = true;
    }
    EXPECT_TRUE(echec) << taille;
  }
}

TEST_F(BaseKor, OlderFilesAreReadThroughTheTablesConverter) {
  Octets kor;
  // The words are the four version numbers and a final 0. There is no signature, which is what
  // sets this header apart from the current one.
  AjouterMots(kor, {9, 0, 5, 0, 0});  // an older main file: its parameters header, version 9.0.5.0
  kor.resize(64, 0);
  EcrireFichier(Nom(), kor);
  Octets ele(8, 0xFF);  // an older table file: header block, slots of 8 bytes (ident, 4 bytes)
  // Each turn grows the file by 4 bytes and fills them, so the pair makes one slot: ident 7, then
  // its charge.
  for (uint32_t v : {7u, 0x11223344u}) ele.resize(ele.size() + 4), Ecrire32(ele, ele.size() - 4, v);
  ele.insert(ele.end(), 8, 0xFF);  // a hole
  // This is slot 3: the file is now 32 bytes, made of the reserved slot, ident 7, the hole and
  // ident 9.
  for (uint32_t v : {9u, 5u}) ele.resize(ele.size() + 4), Ecrire32(ele, ele.size() - 4, v);
  EcrireFichier(dossier / "Base.ELE", ele);

  PBase b(new TKorCustomNetBase(0));
  ASSERT_TRUE(b->LireDepuisFichier(Nom(), {}, nullptr)) << (b->DonnerCompteRendu() ? b->DonnerCompteRendu()->DonnerMessage() : "");
  EXPECT_EQ(b->DonnerVersionFichier().Majeur, 9u);
  TNetXi* t = Eleves(*b);
  // The table keeps the 8-byte slot of the older file, while its records in memory have the full
  // size.
  ASSERT_EQ(t->DonnerTailleArticleFichier(), 8);
  EXPECT_EQ(t->DonnerNombreArticles(), 2u);
  EXPECT_EQ(Charge(t, 7), 0x11223344u);
  EXPECT_EQ(Charge(t, 9), 5u);
  // The older layout has no counter before its slots, so the table reports 0.
  EXPECT_EQ(t->DonnerCompteurIdent(), 0u);
  uint32_t position = 0;
  ASSERT_TRUE(t->PositionDeIdent(9, position));
  // The offset counts the current header and counter, 316 + 4, and then three slots of 8 bytes,
  // which gives 344 although the older file itself is only 32 bytes long.
  EXPECT_EQ(position, 320u + 3 * 8);  // slot 3 of the current layout, after the hole
  // A slot filled with FF is not a record; it is kept as a free place, so the records after it
  // keep their slot numbers.
  EXPECT_EQ(t->DonnerTrous().DonnerNombre(), 1);
}

TEST_F(BaseKor, ATableFileOfAnotherSaveIsRefusedAndTheOpenFails) {
  {
    PBase b = Creer();
    Ajouter(Eleves(*b), 5, 50);
    ASSERT_EQ(b->Enregistrer(nullptr, nullptr), nullptr);
  }
  Octets ele = LireFichier(dossier / "Base.ELE");
  const std::string autre = "{00000000-0000-0000-0000-000000000000}";
  // The identifier's text starts at offset 277 and is 38 characters long. The replacement has the
  // same length, so nothing else in the file moves and the identifier alone causes the refusal.
  std::memcpy(ele.data() + 277, autre.data(), autre.size());
  EcrireFichier(dossier / "Base.ELE", ele);

  PBase b(new TKorCustomNetBase(0));
  EXPECT_FALSE(b->LireDepuisFichier(Nom(), {}, nullptr));
  // The whole tree is searched because the refusal may sit below the top result. The accented
  // letter is the single byte E9, not a UTF-8 pair.
  EXPECT_TRUE(Contient(b->DonnerCompteRendu().get(),
                       "IdentifiantBase diff\xE9rent dans le fichier " + (dossier / "Base.ELE")));
  EXPECT_EQ(DonnerEtatConnexion(), 0);
  EXPECT_EQ(LireFichier(dossier / "Base.ELE"), ele);  // nothing was written over it
}

TEST_F(BaseKor, VersionRulesOfTheDomainFormats) {
  PBase b(new TKorCustomNetBase(0));
  // An empty message means that no error may be given and that the return value must equal
  // attendu. Otherwise an error is required and must contain the message.
  struct Cas {
    const TClasseNetFormatter* classe;
    TypeVersion version;
    int32_t attendu;
    const char* message;
  };
  const std::vector<Cas> cas = {
      {ClasseNetFormatter<TKorFormatterFichierKor>(), {"", 7, 9, 9, 9}, -1, "7.9.9.9"},
      {ClasseNetFormatter<TKorFormatterFichierKor>(), {"", 8, 0, 0, 0}, 1, ""},
      {ClasseNetFormatter<TKorFormatterFichierKorAncien>(), {"", 7, 0, 5, 0}, -1, "7.0.5.0"},
      {ClasseNetFormatter<TKorFormatterFichierKor>(), {"", 10, 0, 2, 0}, 1, "Lecture de base ult\xE9rieure impossible"},
      {ClasseNetFormatter<TKorFormatterKorValeAncienMonoFichier>(), {"", 9, 0, 5, 0}, -1, "version 10"},
      {ClasseNetFormatter<TKorFormatterXiCompteur>(), {"", 9, 0, 5, 0}, 0, ""},
  };
  for (const Cas& c : cas) {
    TErreur* e = nullptr;
    const int32_t r = b->VerifierVersionLecture(c.classe, e, c.version);
    if (std::string(c.message).empty()) {
      EXPECT_EQ(r, c.attendu) << c.version.Majeur;
      EXPECT_EQ(e, nullptr);
    } else {
      ASSERT_NE(e, nullptr) << c.message;
      EXPECT_NE(e->DonnerMessage().find(c.message), std::string::npos) << e->DonnerMessage();
    }
  }
  // Through the detection of a file: a 7.9.9.9 main file is refused before anything is opened.
  EcrireFichier(Nom(), ConstruireEnteteFichierBase(SIGNATURE_FICHIER_KOR, 1, {"", 7, 9, 9, 9}, ""));
  // A version refused at detection throws, whereas a table file from another save makes the same
  // call return false with a report.
  EXPECT_THROW(b->LireDepuisFichier(Nom(), {}, nullptr), EExceptionNet);
}

TEST_F(BaseKor, RecognitionFollowsTheRegistrationOrder) {
  // Builds a header whose second word is 0, followed by the given words. The last case becomes 11,
  // 0, 5, 0, 0: the shape of an older main file, but with a major that is not recognised.
  auto mots = [](uint16_t premier, std::initializer_list<uint16_t> suite) {
    Octets o;
    AjouterMots(o, {premier, 0});
    AjouterMots(o, suite);
    return o;
  };
  Octets ancien;
  AjouterMots(ancien, {9, 0, 5, 0, 0});
  struct Cas {
    const char* nom;
    Octets octets;
    const TClasseNetFormatter* attendu;
  };
  // The teacher and mono-file rows differ only in their last word, 3 against 0, so that word alone
  // decides between the two classes.
  const std::vector<Cas> cas = {
      {"main", ConstruireEnteteFichierBase(0xFF00, 1, {}, ""), ClasseNetFormatter<TKorFormatterFichierKor>()},
      {"aggregated", ConstruireEnteteFichierAgrege({}), ClasseNetFormatter<TKorFormatterFichierKorAgrege>()},
      {"table", ConstruireEnteteFichierBase(0xEDBD, 2, {}, ""), ClasseNetFormatter<TKorFormatterXiCompteur>()},
      {"older main", ancien, ClasseNetFormatter<TKorFormatterFichierKorAncien>()},
      {"older table", Octets(12, 0xFF), ClasseNetFormatter<TNetXiMultiFichierSansEnteteFormatter>()},
      {"teacher", mots(0xFFFF, {9, 0, 5, 0, 3}), ClasseNetFormatter<TKorFormatterTavisendAncien>()},
      {"mono-file", mots(0xFFFF, {9, 0, 5, 0, 0}), ClasseNetFormatter<TKorFormatterKorValeAncienMonoFichier>()},
      {"one byte", Octets{0}, nullptr},
      {"text", Octets{'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J'}, nullptr},
      {"older main, major 11", mots(11, {5, 0, 0}), nullptr},
  };
  for (const Cas& c : cas) {
    TFluxMemoire flux(std::string(c.octets.begin(), c.octets.end()));
    EXPECT_EQ(TNetFormatter::ChercherClasseLecture(".KOR", flux), c.attendu) << c.nom;
    // Detection must put the stream back at the start, found or not, because the formatter chosen
    // reads the header again.
    EXPECT_EQ(flux.Position(), 0) << c.nom;
  }
  // The registry's order is the recognition order.
  const std::vector<const TClasseNetFormatter*> ordre = {
      ClasseNetFormatter<TKorFormatterFichierKor>(), ClasseNetFormatter<TKorFormatterFichierKorAgrege>(),
      ClasseNetFormatter<TKorFormatterXiCompteur>(), ClasseNetFormatter<TKorFormatterFichierKorAncien>(),
      ClasseNetFormatter<TNetXiMultiFichierSansEnteteFormatter>(), ClasseNetFormatter<TKorFormatterTavisendAncien>(),
      ClasseNetFormatter<TKorFormatterKorValeAncienMonoFichier>()};
  // The count is checked first, so the loop cannot ask for a class that does not exist.
  // Registering another formatter means extending the expected list at its proper place.
  ASSERT_EQ(TNetFormatter::NombreClasses(), 7);
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(TNetFormatter::DonnerClasse(i), ordre[static_cast<size_t>(i)]) << i;
}

TEST_F(BaseKor, LockedAndReadOnlyFilesGiveTheirMessages) {
  PBase b = Creer();
  ASSERT_EQ(b->Enregistrer(nullptr, nullptr), nullptr);
  // File 0 is the main one, so 1 and 2 are the two table files, and both are made read-only before
  // the check.
  std::vector<TNetFichier*> echecs = {b->DonnerFichier(1), b->DonnerFichier(2)};
  ::chmod(echecs[0]->DonnerNomFichier().c_str(), 0444);
  ::chmod(echecs[1]->DonnerNomFichier().c_str(), 0444);
  std::string message;
  try {
    b->ControlerAccesFichiers(echecs, false);
  } catch (const EExceptionVerrouillageFichier& x) {
    message = x.Message();
  }
  // The message gives the read-only files against all the files of the base, 2 out of 3, not
  // against the length of the list passed in.
  EXPECT_EQ(message, "2/3 fichiers de la base " + Nom() + " sont en lecture seule.");
  ::chmod(echecs[0]->DonnerNomFichier().c_str(), 0644);
  ::chmod(echecs[1]->DonnerNomFichier().c_str(), 0644);
  // File 0 was never made read-only, so this covers the other case: being in the list of failures
  // is enough to throw.
  EXPECT_THROW(b->ControlerAccesFichiers({b->DonnerFichier(0)}, false), EExceptionVerrouillageFichier);
}

TEST_F(BaseKor, TheBracketCountsOnTheCurrentBaseAndWritesTheRecordInService) {
  PBase b = Creer();
  TNetXi* t = Eleves(*b);
  const uint32_t numero = Ajouter(t, 5, 50);
  ASSERT_EQ(b->Enregistrer(nullptr, nullptr), nullptr);
  // With the base in service, a change to a record goes straight to its file, so the files must be
  // open for reading and writing before the bracket starts.
  b->DonnerControle().DefinirEnService(true);
  ASSERT_TRUE(b->OuvrirFichiers({GOF_LectureEcriture}));
  try {
    TModificationBase modification;
    EXPECT_EQ(b->DonnerControle().DonnerNombreModifications(), 1);
    {
      // Brackets nest: each one adds 1 to the count when built and takes it off when destroyed, so
      // the inner one gives 2 and leaves 1 behind.
      TModificationBase imbriquee;
      EXPECT_EQ(b->DonnerControle().DonnerNombreModifications(), 2);
    }
    EXPECT_EQ(DonnerNiveauNotification(), 0);  // a domain change never raises the level
    // The record is loaded into the buffer, its charge at offset 8 is changed, and ModifierXi
    // stores it in memory. Only then can NetModifierArticleCourant carry the current record on to
    // the file.
    LireArticleXi(t->DonnerXi(), numero);
    const uint32_t charge = 77;
    std::memcpy(t->DonnerXi() + 8, &charge, 4);
    ModifierXi(t->DonnerXi());
    EXPECT_TRUE(NetModifierArticleCourant(CM_Modification, DonnerNumerosTables()[38]));
    // Unwinding destroys the guard before the handler runs, which is why the count is back to 0
    // right after it.
    throw std::runtime_error("the guard ends the bracket on the way out");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(b->DonnerControle().DonnerNombreModifications(), 0);
  b->FermerFichiers();
  // The first record starts at 332 and its charge follows the 4-byte ident, at 336. The base was
  // last saved with 50 and not since, so 77 proves that the direct write took place.
  EXPECT_EQ(Lire32(LireFichier(dossier / "Base.ELE"), 332 + 4), 77u);
  // No table has the number 99, and the call answers false.
  EXPECT_FALSE(NetModifierArticleCourant(CM_Modification, 99));
  TerminerModificationBase(false);  // none open: harmless
  EXPECT_EQ(b->DonnerControle().DonnerNombreModifications(), 0);
}

// The message box as the tests see it: records what is shown and gives a chosen answer.
struct TAfficheurEssai : IAfficheurMessages {
  int32_t reponse = 0;
  std::vector<std::string> messages, titres;
  int32_t Afficher(const std::string& m, const std::string& t, int32_t, uint32_t) override {
    messages.push_back(m);
    titres.push_back(t);
    return reponse;
  }
  void AfficherDiffere(const std::string&, const std::string&, int32_t, uint8_t) override {}
};

// Stands in for the file dialog: it records the title, name and folder proposed to it and hands
// back the ones the test prepared. The folder and name are filled in even when accepter is false,
// so a caller that used them after a cancellation would be caught.
struct TChoixEssai : IChoixNomFichier {
  bool accepter = true;
  std::string nomListe, dossierListe, dossierRendu, nomRendu;
  std::string titre, propose, initial;
  bool ChoisirFichier(const std::string& t, const std::string& p, const std::string& i, std::string& d,
                      std::string& n) override {
    titre = t, propose = p, initial = i, d = dossierRendu, n = nomRendu;
    return accepter;
  }
  std::string DonnerNomBaseListe(int32_t) override { return nomListe; }
  std::string DonnerDossierBaseListe(int32_t) override { return dossierListe; }
};

TEST_F(BaseKor, SaveAsNameIsProposedCompletedAndConfirmed) {
  PBase b = Creer();
  TChoixEssai choix;
  TAfficheurEssai afficheur;
  DefinirChoixNomFichier(&choix);
  DefinirAfficheurMessages(&afficheur);
  std::string nom;
  choix.dossierRendu = dossier.chemin.string();
  choix.nomRendu = "Copie";
  choix.dossierListe = "/liste";
  ASSERT_TRUE(b->ChoisirNomFichier("", nom));
  EXPECT_EQ(nom, dossier / "Copie.KOR");  // no extension: ".KOR" added
  // With no name in the list a default one is proposed, and with no folder passed in, the list's
  // folder is where the dialog opens.
  EXPECT_EQ(choix.propose, "Sans_Nom.KOR");
  EXPECT_EQ(choix.initial, "/liste");
  // The surrounding spaces check that the name is trimmed before .KOR is added to it.
  choix.nomListe = "  Ecole ";
  choix.nomRendu = "Copie.old";
  ASSERT_TRUE(b->ChoisirNomFichier("/donne", nom));
  // A name that already has an extension is kept as typed, and the folder passed by the caller
  // wins over the list's.
  EXPECT_EQ(nom, dossier / "Copie.old");
  EXPECT_EQ(choix.propose, "Ecole.KOR");
  EXPECT_EQ(choix.initial, "/donne");
  // An existing file is replaced only on Yes; a cancelled dialog changes nothing.
  choix.nomRendu = "Base.KOR";
  // Base.KOR is on disk after this save, so choosing that name calls for a confirmation.
  ASSERT_EQ(b->Enregistrer(nullptr, nullptr), nullptr);
  nom = "garde";
  // An answer other than ReponseOui refuses the name, and the question has been asked exactly
  // once.
  afficheur.reponse = 7;
  EXPECT_FALSE(b->ChoisirNomFichier("", nom));
  EXPECT_EQ(afficheur.messages.size(), 1u);
  afficheur.reponse = ReponseOui;
  EXPECT_TRUE(b->ChoisirNomFichier("", nom));
  EXPECT_EQ(nom, Nom());
  choix.accepter = false;
  EXPECT_FALSE(b->ChoisirNomFichier("", nom));
  // With no dialog registered the call gives false. Both fakes are locals of this test, so they
  // must be unregistered before it ends.
  DefinirChoixNomFichier(nullptr);
  EXPECT_FALSE(b->ChoisirNomFichier("", nom));
  DefinirAfficheurMessages(nullptr);
}

TEST_F(BaseKor, DomainStepsAroundAReadAndTheReport) {
  TRestaurationServicesDomaineBase avant;
  // The steps registered below hold a reference to this list, so none of them may run once the
  // test is over.
  std::vector<std::string> etapes;
  TServicesDomaineBase& s = DonnerServicesDomaineBase();
  // Two units give their after-conversion steps: both run, in the order they were registered.
  s.ApresConversion.Enregistrer("KorEleves", [&](int32_t) { etapes.push_back("apres"); });
  s.ApresConversion.Enregistrer("KorClasses", [&](int32_t) { etapes.push_back("apres2"); });
  s.ConvertirAvant10.Enregistrer("KorEleves", [&](int32_t, const std::string& v) { etapes.push_back("avant10 " + v); });
  s.ConvertirClassesEtCompetences.Enregistrer("KorClasses", [&](int32_t) { etapes.push_back("classes"); });
  // Level 1 gives the major alone, as in "KORVALE 9"; another level adds the minor, as in "KORVALE
  // 9.0". The two forms show up separately in the checks below.
  s.TexteVersionProduit.Installer("essai", [](const TypeVersion& v, int32_t niveau) {
    return "KORVALE " + std::to_string(v.Majeur) + (niveau == 1 ? "" : "." + std::to_string(v.Mineur));
  });
  s.PositionnerUtilisateurConnecte.Enregistrer("essai", [&] { etapes.push_back("utilisateur"); });
  PBase b = Creer();
  EXPECT_EQ(b->ConvertirBase({"", 9, 0, 5, 0}, {"", 10, 0, 1, 0}), "Conversion de la base de KORVALE 9.0 en KORVALE 10.0");
  etapes.clear();  // creating the base read it once already
  EXPECT_TRUE(b->AvantLecture(false));
  b->SignalerApresLecture();  // no conversion running: no step
  EXPECT_EQ(etapes, std::vector<std::string>{"utilisateur"});
  etapes.clear();
  b->CommencerOperation(OP_Conversion);
  b->SignalerApresLecture();
  // The step for versions before 10 is absent because the program's version decides it, and the
  // after-conversion steps come before the classes step.
  EXPECT_EQ(etapes, (std::vector<std::string>{"apres", "apres2", "classes"}));  // the program is 10.0.1
  etapes.clear();
  TNetBase::DefinirVersionProgramme({"", 9, 0, 5, 0});
  // The first unit's start-up runs again: its step is replaced where it stands, the other stays.
  s.ApresConversion.Enregistrer("KorEleves", [&](int32_t) { etapes.push_back("apres bis"); });
  b->SignalerApresLecture();
  EXPECT_EQ(etapes, (std::vector<std::string>{"apres bis", "apres2", "avant10 KORVALE 9", "classes"}));
  b->TerminerOperation(OP_Conversion);
  // The program version is global, so it is put back once the conversion has been ended.
  TNetBase::DefinirVersionProgramme(kProgramme);

  // The report is shown only with the trace option on.
  TAfficheurEssai afficheur;
  DefinirAfficheurMessages(&afficheur);
  IPtr<IResultat> erreur(new TErreur("table illisible"));
  AfficherCompteRendu(erreur.get());
  EXPECT_TRUE(afficheur.messages.empty());
  OptionNetbaseAffichageTrace = true;
  AfficherCompteRendu(erreur.get());
  // A null report shows nothing even with the option on, so one message is expected from these two
  // calls.
  AfficherCompteRendu(nullptr);
  OptionNetbaseAffichageTrace = false;
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_NE(afficheur.messages[0].find("table illisible"), std::string::npos);
  // The literal is split because a hex escape takes every hex digit that follows it, and the "e"
  // after E9 would be read as part of the number.
  EXPECT_EQ(afficheur.titres[0], "Erreur Base de donn\xE9" "es");
  DefinirAfficheurMessages(nullptr);
}

}  // namespace
}  // namespace korvale

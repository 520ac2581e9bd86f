// The verifiers' field form on a small table of links (each record may name another record of
// the table): a reference that must designate a record, 0 counting as none or as lost; a repair
// that clears the field, deletes the record through the engine's deletion, or through the table's
// own routine (`SupprimerVerifie`), or keeps it as it stands; and the trace text the description
// declares (`ChampsTrace`, with its alias kind).
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/objects/Verifiable.h"
#include "foundation/values/Octets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/OperationsBase.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/domain/structure/DomaineDeTest.h"

namespace korvale {
namespace {

#pragma pack(push, 1)
struct TArticleLienEssai {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<10> Nom;
  uint32_t Cible;     // record number of another record of the table; 0: none
  uint32_t Ailleurs;  // a record of a table the tests never register
};
#pragma pack(pop)
static_assert(sizeof(TArticleLienEssai) == 27);

#define CHAMPS_LIEN_ESSAI(X)                                                                          \
  X(Ident, champ::Valeur) X(Nom, champ::Texte) X(Cible, champ::Reference(".ENU").Effacer()) \
      X(Ailleurs, champ::Reference(".VLX").Effacer())
KORVALE_CHAMPS_TABLE(ChampLienEssai, TArticleLienEssai, CHAMPS_LIEN_ESSAI)
#undef CHAMPS_LIEN_ESSAI
namespace CL = ChampLienEssai;

// The table's own deletion routine, in the form of the units' (whether to force it, the order's
// kind, where its answer goes): it notes what it was given and deletes the current record.
int g_suppressions = 0, g_cascades = 0;
bool g_forcee = false;
uint8_t g_genre = 0xFF;
IPtr<IResultatParCode>* g_resultat = nullptr;
TTableDomaine* g_table = nullptr;
bool SupprimerLienEssai(bool forcer, uint8_t genre, IPtr<IResultatParCode>* resultat) {
  ++g_suppressions;
  g_forcee = forcer;
  g_genre = genre;
  g_resultat = resultat;
  const uint32_t numero = g_table->NumeroCourant();
  g_table->Supprimer();
  return !g_table->Existe(numero);
}

// A routine of the same form that refuses: the record stays.
bool RefuserLienEssai(bool, uint8_t, IPtr<IResultatParCode>*) { return ++g_suppressions, false; }

#define PERTE_LIEN "V\xE9rification LienEssai : Perte r\xE9" "f\xE9rence cible "
constexpr TVerificateurTable CHAMP_SEUL[] = {{.Texte = PERTE_LIEN, .Champ = CL::Cible}};
constexpr TVerificateurTable ZERO_PERDU_EFFACE[] = {{.Texte = PERTE_LIEN, .Champ = CL::Cible, .ZeroPerdu = true}};
constexpr TVerificateurTable ZERO_PERDU_SUPPRIME_FORCE[] = {{.Texte = PERTE_LIEN,
                                                            .Champ = CL::Cible,
                                                            .Supprimer = &SupprimerVerifie<&SupprimerLienEssai, true>,
                                                            .TexteSupprime = "Suppression du lien ",
                                                            .TexteNonSupprime = "Suppression impossible du lien ",
                                                            .ZeroPerdu = true}};
constexpr TVerificateurTable CHAMP_SUPPRIME[] = {
    {.Texte = PERTE_LIEN, .Champ = CL::Cible, .Supprimer = &SupprimerVerifie<&SupprimerLienEssai>}};
constexpr TVerificateurTable CHAMP_SUPPRESSION_REFUSEE[] = {{.Texte = PERTE_LIEN,
                                                             .Champ = CL::Cible,
                                                             .Supprimer = &SupprimerVerifie<&RefuserLienEssai>,
                                                             .TexteSupprime = "Suppression du lien ",
                                                             .TexteNonSupprime = "Suppression impossible du lien "}};
constexpr TVerificateurTable CHAMP_SUPPRIME_PAR_LE_MOTEUR[] = {
    {.Texte = PERTE_LIEN, .Champ = CL::Cible, .SupprimerArticle = true}};
constexpr TVerificateurTable CHAMP_GARDE[] = {{.Texte = PERTE_LIEN, .Champ = CL::Cible, .GarderPerdue = true}};
// A check of the table's own on the field, the repair the field form's: the field cleared.
bool SansCible(const uint8_t* a) { return ArticleDeOctets<TArticleLienEssai>(a).Cible == 0; }
constexpr TVerificateurTable ROUTINE_SUR_LE_CHAMP[] = {
    {.Texte = PERTE_LIEN, .Champ = CL::Cible, .Verifier = &SansCible}};
constexpr TVerificateurTable AILLEURS[] = {{.Texte = PERTE_LIEN, .Champ = CL::Ailleurs}};
constexpr TVerificateurTable AILLEURS_SANS_TABLE_SAIN[] = {
    {.Texte = PERTE_LIEN, .Champ = CL::Ailleurs, .TableAbsenteSaine = true}};
constexpr TChampTrace TRACE_LIEN[] = {{"Ident", CL::Ident}, {"Nom ", CL::Nom}, {"Cible", CL::Cible}};

constexpr TDispositionFichier DISPOSITIONS_LIEN[] = {{{}, 23}};
constexpr TCleTable CLES_LIEN[] = {{true, {KORVALE_SEGMENT(TArticleLienEssai, Ident, ComparerCardinaux)}},
                                   {false, {KORVALE_SEGMENT(TArticleLienEssai, Position, ComparerEntiers)}}};
constexpr TDescriptionTable Lien(std::span<const TVerificateurTable> verificateurs,
                                 std::span<const TChampTrace> trace = {}) {
  return {.Extension = ".ENU", .Nom = "LIENESSAI", .TailleMemoire = sizeof(TArticleLienEssai),
          .Champs = CL::CHAMPS, .Dispositions = DISPOSITIONS_LIEN, .Cles = CLES_LIEN, .ClePosition = 2,
          .Forme = TFormeDeclaration::Classe, .Classe = "TNetLienEssai", .NumerotationAutomatique = true,
          .Verificateurs = verificateurs, .ChampsTrace = trace};
}
constexpr TDescriptionTable LIEN_CHAMP_SEUL = Lien(CHAMP_SEUL);
constexpr TDescriptionTable LIEN_ZERO_PERDU_EFFACE = Lien(ZERO_PERDU_EFFACE);
constexpr TDescriptionTable LIEN_ZERO_PERDU_SUPPRIME_FORCE = Lien(ZERO_PERDU_SUPPRIME_FORCE);
constexpr TDescriptionTable LIEN_CHAMP_SUPPRIME = Lien(CHAMP_SUPPRIME);
constexpr TDescriptionTable LIEN_CHAMP_SUPPRESSION_REFUSEE = Lien(CHAMP_SUPPRESSION_REFUSEE);
constexpr TDescriptionTable LIEN_CHAMP_SUPPRIME_PAR_LE_MOTEUR = Lien(CHAMP_SUPPRIME_PAR_LE_MOTEUR);
constexpr TDescriptionTable LIEN_TRACE_DECLAREE = Lien(CHAMP_SEUL, TRACE_LIEN);
constexpr TDescriptionTable LIEN_CHAMP_GARDE = Lien(CHAMP_GARDE);
constexpr TDescriptionTable LIEN_ROUTINE_SUR_LE_CHAMP = Lien(ROUTINE_SUR_LE_CHAMP);
constexpr TDescriptionTable LIEN_AILLEURS = Lien(AILLEURS);
constexpr TDescriptionTable LIEN_AILLEURS_SANS_TABLE_SAIN = Lien(AILLEURS_SANS_TABLE_SAIN);
static_assert(EstDescriptionValide(LIEN_CHAMP_SEUL) && EstDescriptionValide(LIEN_ZERO_PERDU_EFFACE) &&
              EstDescriptionValide(LIEN_ZERO_PERDU_SUPPRIME_FORCE) && EstDescriptionValide(LIEN_CHAMP_SUPPRIME) &&
              EstDescriptionValide(LIEN_CHAMP_SUPPRIME_PAR_LE_MOTEUR) && EstDescriptionValide(LIEN_TRACE_DECLAREE) &&
              EstDescriptionValide(LIEN_AILLEURS) && EstDescriptionValide(LIEN_AILLEURS_SANS_TABLE_SAIN) &&
              EstDescriptionValide(LIEN_CHAMP_GARDE) && EstDescriptionValide(LIEN_CHAMP_SUPPRESSION_REFUSEE) &&
              EstDescriptionValide(LIEN_ROUTINE_SUR_LE_CHAMP));

// The field form needs a reference field; `ZeroPerdu` belongs to it alone (no check routine beside).
bool ToujoursSain(const uint8_t*) { return true; }
constexpr TVerificateurTable SUR_UN_TEXTE[] = {{.Texte = PERTE_LIEN, .Champ = CL::Nom}};
constexpr TVerificateurTable ZERO_PERDU_SANS_CHAMP[] = {
    {.Texte = PERTE_LIEN, .Verifier = &ToujoursSain, .ZeroPerdu = true}};
constexpr TVerificateurTable ZERO_PERDU_ET_ROUTINE[] = {
    {.Texte = PERTE_LIEN, .Champ = CL::Cible, .Verifier = &ToujoursSain, .ZeroPerdu = true}};
// A text field and zero-is-lost beside a routine are told by whether `Verifier` is set: the
// compile-time check reads it only where function pointers are readable there (not in the
// sanitizer build), and the run-time check below reads it in every build.
static_assert(!EstDescriptionValide(Lien(ZERO_PERDU_SANS_CHAMP)));
static_assert(!FonctionsDescriptionLisibles() ||
              (!EstDescriptionValide(Lien(SUR_UN_TEXTE)) && !EstDescriptionValide(Lien(ZERO_PERDU_ET_ROUTINE))));
TEST(VerificateursTableDescription, TheFieldFormRefusesAFieldThatIsNoReferenceAndZeroIsLostBesideARoutine) {
  const std::span<const TVerificateurTable> refuses[] = {SUR_UN_TEXTE, ZERO_PERDU_SANS_CHAMP, ZERO_PERDU_ET_ROUTINE};
  for (size_t i = 0; i < std::size(refuses); ++i) EXPECT_FALSE(EstDescriptionValide(Lien(refuses[i]))) << i;
}

// Keeping a lost reference is the field form's own repair: no field, no repair routine and no
// deletion beside it.
void RienAReparer(uint8_t*, int32_t) {}
constexpr TVerificateurTable GARDE_SANS_CHAMP[] = {
    {.Texte = PERTE_LIEN, .Verifier = &ToujoursSain, .GarderPerdue = true}};
constexpr TVerificateurTable GARDE_ET_REPARATION[] = {
    {.Texte = PERTE_LIEN, .Champ = CL::Cible, .Reparer = &RienAReparer, .GarderPerdue = true}};
constexpr TVerificateurTable GARDE_ET_SUPPRESSION[] = {
    {.Texte = PERTE_LIEN,
     .Champ = CL::Cible,
     .Supprimer = &SupprimerVerifie<&SupprimerLienEssai>,
     .GarderPerdue = true}};
constexpr TVerificateurTable GARDE_ET_SUPPRESSION_PAR_LE_MOTEUR[] = {
    {.Texte = PERTE_LIEN, .Champ = CL::Cible, .SupprimerArticle = true, .GarderPerdue = true}};
static_assert(!EstDescriptionValide(Lien(GARDE_SANS_CHAMP)) &&
              !EstDescriptionValide(Lien(GARDE_ET_SUPPRESSION_PAR_LE_MOTEUR)));
TEST(VerificateursTableDescription, KeepingALostReferenceRefusesAnotherRepairBesideIt) {
  const std::span<const TVerificateurTable> refuses[] = {GARDE_SANS_CHAMP, GARDE_ET_REPARATION, GARDE_ET_SUPPRESSION,
                                                         GARDE_ET_SUPPRESSION_PAR_LE_MOTEUR};
  for (size_t i = 0; i < std::size(refuses); ++i) EXPECT_FALSE(EstDescriptionValide(Lien(refuses[i]))) << i;
}

// A declared trace names fields of the record, texts or 4-byte numbers.
constexpr TChampTrace TRACE_HORS_CHAMPS[] = {{"Ident", CL::NombreChamps}};
constexpr TChampTrace TRACE_SANS_LIBELLE[] = {{nullptr, CL::Ident}};
static_assert(!EstDescriptionValide(Lien(CHAMP_SEUL, TRACE_HORS_CHAMPS)) &&
              !EstDescriptionValide(Lien(CHAMP_SEUL, TRACE_SANS_LIBELLE)));

// The alias kind over the table with a declared trace.
void InitialiserLienEssai() { EnregistrerTableDomaine(LIEN_TRACE_DECLAREE); }
#define ALIAS_LIEN_ESSAI(X, t) \
  X(t, Table, TableLienEssai, InitialiserLienEssai) X(t, TexteTrace, DonnerTexteTraceLienEssai)
KORVALE_DECLARER_ALIAS(ALIAS_LIEN_ESSAI)
KORVALE_DEFINIR_ALIAS(ALIAS_LIEN_ESSAI, TableLienEssai, LIEN_TRACE_DECLAREE, CL)

enum class TCible { Aucune, Vivante, Perdue };

class VerificateursTable : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerDomaineDeTest();
    g_suppressions = g_cascades = 0;
    g_forcee = false;
    g_genre = 0xFF;
    g_resultat = nullptr;
  }
  void TearDown() override {
    base.reset();
    essai::OublierDomaineDeTest();
  }
  void Preparer(const TDescriptionTable& d) {
    g_table = table = &EnregistrerTableDomaine(d);
    table->DefinirCascadeSuppression([] { ++g_cascades; });
    base = essai::CreerBaseDomaineDeTest(dossier / "Base.KOR");
  }
  uint32_t Creer(const std::string& nom, uint32_t cible, uint32_t ailleurs = 0) {
    TArticleLienEssai a{};
    a.Nom.Ecrire(nom);
    a.Cible = cible;
    a.Ailleurs = ailleurs;
    return table->Creer(OctetsArticle(a)) ? table->NumeroCourant() : 0;
  }
  // Record A (naming itself: the first record), then B naming none, A, or A gone without its
  // cascade (B's link lost), and record 5 of the table never registered: B's number.
  uint32_t CreerB(TCible cible) {
    const uint32_t a = Creer("A", 1);
    const uint32_t b = Creer("B", cible == TCible::Aucune ? 0 : a, 5);
    if (cible == TCible::Perdue) {
      EXPECT_TRUE(LireArticleXi(table->Xi(), a));
      EXPECT_TRUE(SupprimerXi(table->Xi()));
    }
    return b;
  }
  // The verification's messages, the top result's then its sub-results' in order; empty when the
  // table is sound.
  std::string Verifier(TOptionVerification option) {
    TOptionsVerification options(OV_Globale, OptionVerification(option), false);
    TResultat* r = table->Table()->VerifierArticles(&options);
    if (r == nullptr) return {};
    std::string messages = r->DonnerMessage();
    for (int32_t i = 0; i < r->NombreSousResultats(); ++i) messages += "|" + r->SousResultat(i)->DonnerMessage();
    return messages;
  }
  // The reference field the table's verifier checks, of record `numero`.
  uint32_t ChampVerifie(uint32_t numero) {
    std::vector<uint8_t> a(table->Description().TailleMemoire);
    CopierArticleXi(table->Xi(), numero, a.data());
    return octets_le::LireU32(a.data() + CL::CHAMPS[size_t(table->Description().Verificateurs[0].Champ)].Offset);
  }
  essai::TDossierEssai dossier{"verificateurstable"};
  essai::PBaseDomaineDeTest base;
  TTableDomaine* table = nullptr;
};

struct TCasVerification {
  const char* Nom;
  const TDescriptionTable* Description;
  TCible Cible;
  const char* Message;  // what the check reports (a part of it); null: the table is sound
  bool BReste;          // B is still there after the repair
  bool ChampEfface;     // B's checked reference is 0 afterwards
  int Suppressions;     // runs of the table's own routine
  int Cascades;         // cascades run (the engine's deletion, whoever asked it)
};

const TCasVerification CAS_VERIFICATION[] = {
    {"NoneIsSoundByDefault", &LIEN_CHAMP_SEUL, TCible::Aucune, nullptr, true, true, 0, 0},
    {"ALiveReferenceIsSound", &LIEN_ZERO_PERDU_EFFACE, TCible::Vivante, nullptr, true, false, 0, 0},
    {"ALostReferenceIsCleared", &LIEN_CHAMP_SEUL, TCible::Perdue, PERTE_LIEN "Ident = 2;", true, true, 0, 0},
    {"NoneIsLostWhenTheRecordMustNameOne", &LIEN_ZERO_PERDU_EFFACE, TCible::Aucune, PERTE_LIEN "Ident = 2;", true, true,
     0, 0},
    {"ALostReferenceDeletesThroughTheTableRoutine", &LIEN_CHAMP_SUPPRIME, TCible::Perdue, PERTE_LIEN "Ident = 2;",
     false, false, 1, 1},
    {"NoneLostDeletesThroughTheForcedRoutineAndReportsIt", &LIEN_ZERO_PERDU_SUPPRIME_FORCE, TCible::Aucune,
     PERTE_LIEN "Ident = 2;", false, false, 1, 1},
    {"ARefusedDeletionKeepsTheRecordAsItIsAndIsNotTriedAgain", &LIEN_CHAMP_SUPPRESSION_REFUSEE, TCible::Perdue,
     PERTE_LIEN "Ident = 2;", true, false, 1, 0},
    {"ALostReferenceDeletesThroughTheEngine", &LIEN_CHAMP_SUPPRIME_PAR_LE_MOTEUR, TCible::Perdue,
     PERTE_LIEN "Ident = 2;", false, false, 0, 1},
    {"TheMessageCarriesTheDeclaredTrace", &LIEN_TRACE_DECLAREE, TCible::Perdue,
     PERTE_LIEN "Ident = 2;Nom  = B;Cible = 1;", true, true, 0, 0},
    {"ALostReferenceIsReportedAndKeptWhenDeclared", &LIEN_CHAMP_GARDE, TCible::Perdue, PERTE_LIEN "Ident = 2;", true,
     false, 0, 0},
    {"AnOwnCheckOnTheFieldClearsItWithoutARepairRoutine", &LIEN_ROUTINE_SUR_LE_CHAMP, TCible::Vivante,
     PERTE_LIEN "Ident = 2;", true, true, 0, 0},
    {"AReferenceToATableNotRegisteredIsLost", &LIEN_AILLEURS, TCible::Vivante, PERTE_LIEN "Ident = 2;", true, true, 0,
     0},
    {"AReferenceToATableNotRegisteredStandsWhenDeclared", &LIEN_AILLEURS_SANS_TABLE_SAIN, TCible::Vivante, nullptr,
     true, false, 0, 0},
};

class VerificateursTableCas : public VerificateursTable, public ::testing::WithParamInterface<TCasVerification> {};

TEST_P(VerificateursTableCas, TheCheckReportsAndTheRepairMendsAsTheEntryDeclares) {
  const TCasVerification& c = GetParam();
  Preparer(*c.Description);
  const uint32_t b = CreerB(c.Cible);
  const std::string messages = Verifier(OV_AvecMessage);
  if (c.Message == nullptr) {
    EXPECT_EQ(messages, "");
  } else {
    EXPECT_NE(messages.find(c.Message), std::string::npos) << messages;
  }
  EXPECT_EQ(g_suppressions + g_cascades, 0) << "a check alone mends nothing";
  Verifier(OV_AvecCorrection);
  EXPECT_EQ(table->Existe(b), c.BReste);
  if (c.BReste) {
    EXPECT_EQ(ChampVerifie(b) == 0, c.ChampEfface);
  }
  EXPECT_EQ(g_suppressions, c.Suppressions);
  EXPECT_EQ(g_cascades, c.Cascades);
}

INSTANTIATE_TEST_SUITE_P(Cas, VerificateursTableCas, ::testing::ValuesIn(CAS_VERIFICATION),
                         [](const auto& info) { return std::string(info.param.Nom); });

TEST_F(VerificateursTable, TheTableRoutineRunsWithItsFlagAndZerosAndItsDeletionIsReportedAfterTheLoss) {
  Preparer(LIEN_ZERO_PERDU_SUPPRIME_FORCE);
  CreerB(TCible::Aucune);
  const std::string messages = Verifier(OV_AvecCorrection);
  EXPECT_NE(messages.find(PERTE_LIEN "Ident = 2;\r\nSuppression du lien Ident = 2;"), std::string::npos) << messages;
  EXPECT_TRUE(g_forcee);
  EXPECT_EQ(g_genre, 0);
  EXPECT_EQ(g_resultat, nullptr);
  // The default form does not force.
  const uint32_t c = Creer("C", 0);
  EXPECT_TRUE(SupprimerVerifie<&SupprimerLienEssai>());
  EXPECT_FALSE(g_forcee);
  EXPECT_FALSE(table->Existe(c));
}

TEST_F(VerificateursTable, ARefusedDeletionIsReportedAfterTheLoss) {
  Preparer(LIEN_CHAMP_SUPPRESSION_REFUSEE);
  CreerB(TCible::Perdue);
  const std::string messages = Verifier(OV_AvecCorrection);
  EXPECT_NE(messages.find(PERTE_LIEN "Ident = 2;\r\nSuppression impossible du lien Ident = 2;"), std::string::npos)
      << messages;
  EXPECT_EQ(messages.find("Suppression du lien"), std::string::npos) << messages;
}

TEST_F(VerificateursTable, TheDeclaredTraceOfTheCurrentRecordIsTheAliasKind) {
  Preparer(LIEN_TRACE_DECLAREE);
  const uint32_t a = Creer("A", 0);
  Creer("Bertrand", a);
  EXPECT_EQ(DonnerTexteTraceLienEssai(), "Ident = 2;Nom  = Bertrand;Cible = 1;");
  EXPECT_EQ(TableLienEssai().TexteTraceDeclare(TableLienEssai().Article()), DonnerTexteTraceLienEssai());
}

}  // namespace
}  // namespace korvale

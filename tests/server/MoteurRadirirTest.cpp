// The server engine on real files: opening (or creating) the main base, changes through the
// tables, the base-modified signal and its work session, saving and reopening, and the copy an
// older base leaves before it is rewritten.
#include "server/MoteurRadirir.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "foundation/objects/Fondation.h"
#include "foundation/system/ComparateursCles.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/FormatterEssai.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/DeclarationTablesKor.h"
#include "netbase/domain/TableKorEssai.h"
#include "foundation/objects/RamasseMiettes.h"
#include "foundation/objects/ResultatParCode.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/domain/GestionnaireFichier.h"
#include "netbase/domain/OrdreDBReseau.h"
#include "server/ApplicationNetlib.h"
#include "server/FicheGlobale.h"
#include "server/GestionnaireFichierRadirir.h"
#include "server/KorNetBaseRadirir.h"
#include "platform/AffichageMessage.h"
#include "tests/server/MoteurDeTest.h"

namespace korvale {
namespace {

// Records every message the engine would show, so a test can require silence.
class TAfficheurEnregistreur : public IAfficheurMessages {
 public:
  TAfficheurEnregistreur() { DefinirAfficheurMessages(this); }
  ~TAfficheurEnregistreur() override { DefinirAfficheurMessages(nullptr); }
  int32_t Afficher(const std::string& message, const std::string&, int32_t, uint32_t) override {
    Messages.push_back(message);
    return reponseOk;
  }
  void AfficherDiffere(const std::string& message, const std::string&, int32_t, uint8_t) override {
    Messages.push_back(message);
  }
  std::vector<std::string> Messages;
};

namespace fs = std::filesystem;

// The test table's Xi for each base: records of position, ident, 8 bytes; on file the ident and the 8 bytes.
PXi g_elevesMoteur[NOMBRE_BASES];

TNetXi* Eleves(TNetBase& b) { return essai::TableElevesDeTest(b); }

uint32_t Charge(TNetXi* t, uint32_t ident) {
  if (!t->ChercherParIdent(ident)) return 0xDEAD;
  uint32_t v;
  std::memcpy(&v, t->DonnerXi() + 8, 4);
  return v;
}

class Moteur : public ::testing::Test {
 protected:
  void SetUp() override {
    essai::PreparerMoteurDeTest(dossier.chemin.string(), g_elevesMoteur);
    DefinirBaseAEnregistrer(false);
  }
  void TearDown() override {
    essai::OublierMoteurDeTest();
  }
  std::string Nom() const { return dossier / "Lycee.KOR"; }
  essai::TDossierEssai dossier{"moteur"};
};

TEST_F(Moteur, AMissingBaseIsCreatedSavedChangedAndReopenedWithItsChange) {
  std::string erreur;
  {
    // The base holds its own file without sharing: creating and saving it must not take that
    // for another process holding it.
    TAfficheurEnregistreur afficheur;
    TMoteurRadirir m;
    ASSERT_TRUE(m.ChargerBase(Nom(), erreur)) << erreur;
    EXPECT_TRUE(m.EstBaseChargee());
    EXPECT_TRUE(fs::exists(Nom()));
    EXPECT_TRUE(fs::exists(dossier / "Lycee.ELE"));
    EXPECT_EQ(TFicheGlobale::DonnerBaseCourante(), m.DonnerBase());
    EXPECT_EQ(TFicheGlobale::NomBaseCourante, "Lycee.KOR");

    essai::AjouterEleveDeTest(Eleves(*m.DonnerBase()), 7, 700);
    TFicheGlobale::SignalerBaseModifiee();  // out of service: the single-station session opens
    EXPECT_TRUE(m.DonnerBase()->DonnerSession().EstOuverte());
    EXPECT_TRUE(TFicheGlobale::DonnerEntree(0).Modifiee);
    ASSERT_TRUE(m.EnregistrerBase());
    EXPECT_FALSE(m.DonnerBase()->DonnerSession().EstOuverte());  // a save closes the session
    EXPECT_TRUE(fs::exists(dossier / "Lycee_ancien.KOR"));       // and keeps the "_ancien" copy

    // In service, a change leaves the session closed and the base is not "to be saved".
    m.DefinirEnService(true);
    essai::AjouterEleveDeTest(Eleves(*m.DonnerBase()), 8, 800);
    DefinirBaseAEnregistrer(true);
    TFicheGlobale::SignalerBaseModifiee();
    EXPECT_FALSE(m.DonnerBase()->DonnerSession().EstOuverte());
    EXPECT_FALSE(EstBaseAEnregistrer());
    m.DefinirEnService(false);
    ASSERT_TRUE(m.FermerBase(true));
    EXPECT_FALSE(m.EstBaseChargee());
    EXPECT_TRUE(afficheur.Messages.empty()) << afficheur.Messages.front();
  }
  // A table file holds the record at 320 + p * S (S = 12 bytes on file).
  std::ifstream f(dossier / "Lycee.ELE", std::ios::binary);
  std::vector<char> o((std::istreambuf_iterator<char>(f)), {});
  ASSERT_GE(o.size(), 320u + 3 * 12);
  uint32_t ident;
  std::memcpy(&ident, o.data() + 320 + 12, 4);
  EXPECT_EQ(ident, 7u);

  TMoteurRadirir m;
  ASSERT_TRUE(m.ChargerBase(Nom(), erreur)) << erreur;
  EXPECT_EQ(Charge(Eleves(*m.DonnerBase()), 7), 700u);
  EXPECT_EQ(Charge(Eleves(*m.DonnerBase()), 8), 800u);
  // The same current-version base opened again is neither copied nor saved.
  EXPECT_FALSE(fs::exists(dossier / "Sauvegarde_Version_10_0_1"));
}

TEST_F(Moteur, TheAggregatedBackupReplacesItsTargetWholeOrLeavesNothingBehind) {
  std::string erreur;
  TMoteurRadirir m;
  ASSERT_TRUE(m.ChargerBase(Nom(), erreur)) << erreur;
  essai::AjouterEleveDeTest(Eleves(*m.DonnerBase()), 7, 700);
  const size_t avant = dossier.NombreFichiers();
  auto* g = new TGestionnaireFichier(Nom(), m.DonnerBase());
  ASSERT_TRUE(g->EcrireFichierSauvegarde(".SVG", true, false));
  EXPECT_GT(fs::file_size(dossier / "Lycee.SVG"), 0u);
  EXPECT_EQ(dossier.NombreFichiers(), avant + 1);  // no temporary file left
  // A target that cannot be removed (a folder of that name): False, no temporary file.
  fs::create_directories(dossier.chemin / "Lycee.BAK" / "dedans");
  EXPECT_FALSE(g->EcrireFichierSauvegarde(".BAK", true, false));
  EXPECT_EQ(dossier.NombreFichiers(), avant + 1);
  g->Free();
}

TEST_F(Moteur, TheServedBaseIsSlotZeroOfTheProcesssBases) {
  std::string erreur;
  TMoteurRadirir m;
  ASSERT_TRUE(m.ChargerBase(Nom(), erreur)) << erreur;
  ASSERT_TRUE(ExisteNetBase(0));
  EXPECT_EQ(DonnerNetBase(0), m.DonnerBase());
  EXPECT_TRUE(m.FermerBase(false));
  EXPECT_FALSE(ExisteNetBase(0));
}

TEST_F(Moteur, TheMainBaseIsHeldExclusivelyAndAnUnreadableFileLoadsNothing) {
  std::string erreur;
  TMoteurRadirir m;
  ASSERT_TRUE(m.ChargerBase(Nom(), erreur)) << erreur;
  {
    TMoteurRadirir autre;
    EXPECT_FALSE(autre.ChargerBase(Nom(), erreur));
    EXPECT_FALSE(autre.EstBaseChargee());
    EXPECT_FALSE(erreur.empty());
  }
  std::ofstream(dossier / "Rien.KOR") << "pas une base";
  TMoteurRadirir troisieme;
  EXPECT_FALSE(troisieme.ChargerBase(dossier / "Rien.KOR", erreur));
  EXPECT_EQ(troisieme.DonnerBase(), nullptr);
}

TEST_F(Moteur, AnOlderBaseIsCopiedAsItWasBeforeItIsRewritten) {
  // An older main file (its parameters header, versions 9.0.0.0 and 9.0.5.0) and a table file of
  // 8-byte slots.
  struct Cas {
    uint8_t revision;
    const char* dossier;
    const char* nom;
  };
  for (const Cas& c : {Cas{0, "Sauvegarde_Version_9_0_0", "Lycee_V_9_0_0"},
                       Cas{5, "Sauvegarde_Version_9_0_5", "Lycee_V_9_0_5"}}) {
    SCOPED_TRACE(c.dossier);
    fs::remove_all(dossier.chemin);
    fs::create_directories(dossier.chemin);
    std::vector<uint8_t> kor = {9, 0, 0, 0, c.revision, 0, 0, 0, 0, 0};
    kor.resize(64, 0);
    std::ofstream(Nom(), std::ios::binary).write(reinterpret_cast<const char*>(kor.data()), 64);
    std::vector<uint8_t> ele(8, 0xFF);
    for (uint32_t v : {7u, 0x11223344u}) ele.resize(ele.size() + 4), std::memcpy(ele.data() + ele.size() - 4, &v, 4);
    std::ofstream(dossier / "Lycee.ELE", std::ios::binary)
        .write(reinterpret_cast<const char*>(ele.data()), static_cast<std::streamsize>(ele.size()));

    std::string erreur;
    TMoteurRadirir m;
    ASSERT_TRUE(m.ChargerBase(Nom(), erreur)) << erreur;
    const fs::path copie = dossier.chemin / c.dossier;
    EXPECT_TRUE(fs::exists(copie / (std::string(c.nom) + ".KOR")));
    EXPECT_TRUE(fs::exists(copie / (std::string(c.nom) + ".ELE")));
    EXPECT_EQ(fs::file_size(copie / (std::string(c.nom) + ".KOR")), 64u);  // the older file as it was
    // Older than 10.0: saved as a new base under "Bases de données/Lycee/".
    const std::string nouveau = dossier / "Bases de donn\xE9" "es/Lycee/Lycee.KOR";
    EXPECT_EQ(m.DonnerBase()->DonnerNomFichier(), nouveau);
    EXPECT_TRUE(fs::exists(nouveau));
    EXPECT_EQ(Charge(Eleves(*m.DonnerBase()), 7), 0x11223344u);
    EXPECT_FALSE(EstBaseAEnregistrer());
  }
}

// A per-entity creation order as the generated ones are: it creates a pupil of ident 100 + genre.
class TOrdreCreerEleveSimple : public TOrdreDBReseauCreation {
  KORVALE_CLASSE(TOrdreCreerEleveSimple, TOrdreDBReseauCreation)
 public:
  using TOrdreDBReseauCreation::TOrdreDBReseauCreation;
  TResultat* Traiter() override {
    if (erreurIdent_) return nullptr;
    article_ = essai::AjouterEleveDeTest(table_, 100u + genre_, 4242);
    return nullptr;
  }
};

class TOrdreVoirEleveEssai : public TOrdreDBReseauUnitaire {
  KORVALE_CLASSE(TOrdreVoirEleveEssai, TOrdreDBReseauUnitaire)
 public:
  using TOrdreDBReseauUnitaire::TOrdreDBReseauUnitaire;
  TResultat* Traiter() override { return nullptr; }
};

void Rembobiner(TBinaryFormatter& f, const std::string& octets) {
  f.DonnerFlux()->Ecrire(octets.data(), static_cast<int32_t>(octets.size()));
  f.DonnerFlux()->DefinirPosition(0);
}

TEST_F(Moteur, ADatabaseOrderCreatesARecordThatTravelsAsItsIdentAndSurvivesASave) {
  std::string erreur;
  {
    TMoteurRadirir m;
    ASSERT_TRUE(m.ChargerBase(Nom(), erreur)) << erreur;
    TNetXi* eleves = Eleves(*m.DonnerBase());
    essai::AjouterEleveDeTest(eleves, 1, 10);  // record 1: the created one is record 2, ident 105

    // The sender writes the request; the receiver re-reads it, runs it, answers.
    auto* envoye = Creer<TOrdreCreerEleveSimple>(eleves, uint8_t{5});
    EXPECT_EQ(envoye->DonnerIndiceBase(), 0);
    TBinaryFormatter requete;
    envoye->EcrireRequete(requete, Mode<TFSComplet>());
    auto* recu = Creer<TOrdreCreerEleveSimple>(nullptr, uint8_t{0});
    TBinaryFormatter lue;
    Rembobiner(lue, essai::OctetsEcrits(requete));
    recu->LireRequete(lue, Mode<TFSComplet>());
    EXPECT_EQ(recu->DonnerGenre(), 5);
    EXPECT_EQ(recu->DonnerNetXi(), eleves);
    recu->TraiterAvecCrochets();
    TBinaryFormatter reponse;
    recu->EcrireReponse(reponse, Mode<TFSComplet>());
    EXPECT_FALSE(recu->EstErreurIdent());
    TBinaryFormatter relue;
    Rembobiner(relue, essai::OctetsEcrits(reponse));
    envoye->DefinirArticle(0);
    envoye->LireReponse(relue, Mode<TFSComplet>());
    ASSERT_NE(envoye->DonnerArticle(), 0u);
    uint32_t ident = 0;
    ASSERT_TRUE(eleves->IdentDeNumero(envoye->DonnerArticle(), ident));
    EXPECT_EQ(ident, 105u);
    // The response ends with the ident, not the local record number.
    const std::string o = essai::OctetsEcrits(reponse);
    uint32_t fin;
    std::memcpy(&fin, o.data() + o.size() - 4, 4);
    EXPECT_EQ(fin, 105u);
    envoye->Free();
    recu->Free();

    // A unit order on no record sends ident 0 without an ident error.
    auto* unitaire = Creer<TOrdreVoirEleveEssai>(eleves, uint8_t{0});
    unitaire->DefinirArticle(0);
    TBinaryFormatter u;
    unitaire->EcrireRequete(u, Mode<TFSComplet>());
    EXPECT_FALSE(unitaire->EstErreurIdent());
    auto* unitaireRecu = Creer<TOrdreVoirEleveEssai>(nullptr, uint8_t{0});
    TBinaryFormatter ul;
    Rembobiner(ul, essai::OctetsEcrits(u));
    unitaireRecu->LireRequete(ul, Mode<TFSComplet>());
    EXPECT_EQ(unitaireRecu->DonnerArticle(), 0u);
    EXPECT_FALSE(unitaireRecu->EstErreurIdent());
    // An ident unknown here sets the ident error instead of failing the transfer.
    unitaire->DefinirArticle(2);
    TBinaryFormatter u2;
    unitaire->EcrireRequete(u2, Mode<TFSComplet>());
    std::string octets = essai::OctetsEcrits(u2);
    const uint32_t inconnu = 999;
    std::memcpy(octets.data() + octets.size() - 4, &inconnu, 4);
    TBinaryFormatter ul2;
    Rembobiner(ul2, octets);
    unitaireRecu->LireRequete(ul2, Mode<TFSComplet>());
    EXPECT_TRUE(unitaireRecu->EstErreurIdent());
    EXPECT_EQ(unitaireRecu->DonnerArticle(), 0u);

    // A table name differing only in case is unknown: (2, 137, 0).
    const std::string bon = essai::OctetsEcrits(u2);
    std::string mauvais = bon;
    size_t p = mauvais.find(".ELE");
    ASSERT_NE(p, std::string::npos);
    mauvais.replace(p, 4, ".ele");
    TBinaryFormatter ul3;
    Rembobiner(ul3, mauvais);
    try {
      unitaireRecu->LireRequete(ul3, Mode<TFSComplet>());
      ADD_FAILURE() << "unknown table accepted";
    } catch (TExceptionResultatParCode& e) {
      TResultatParCode* r = e.DonnerResultatParCode();
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(r->DonnerCode(), 2u);
      EXPECT_EQ(r->DonnerCodeSecondaire(), 137u);
    }
    unitaire->Free();
    unitaireRecu->Free();
    ExecuterRamasseMiettes();
    ASSERT_TRUE(m.FermerBase(true));
  }
  TMoteurRadirir m;
  ASSERT_TRUE(m.ChargerBase(Nom(), erreur)) << erreur;
  EXPECT_EQ(Charge(Eleves(*m.DonnerBase()), 105), 4242u);
}

TEST(GestionnaireFichier, NamesOfTeachersFilesCopiesAndHostBase) {
  struct Cas {
    const char* nom;
    const char* attendu;
  } cas[] = {{"Dupont - 3A.qzt", "Dupont.qzt"},
             {"Dupont - Marie - 3A.qzt", "Dupont - Marie.qzt"},
             {" - 3A.qzt", " - 3A.qzt"},
             {"Dupont - 3A.KOR", "Dupont - 3A.KOR"},
             {"Dupont.qzt", "Dupont.qzt"}};
  for (const Cas& c : cas) EXPECT_EQ(NormaliserNomFichierProfesseur(c.nom), c.attendu) << c.nom;
  EXPECT_EQ(InsererSuffixeNomFichier("/d/Base.KOR", "_ancien"), "/d/Base_ancien.KOR");
  EXPECT_EQ(NomCopieVersion("/d/Lycee.KOR", TypeVersion{"", 9, 0, 0, 0}), "Lycee_V_9_0_0.KOR");
  EXPECT_EQ(DossierCopieVersion("/d/Lycee.KOR", TypeVersion{"", 10, 0, 0, 5}), "/d/Sauvegarde_Version_10_0_0");
  EXPECT_EQ(TMoteurRadirir::NomBaseHote("/d/Lycee.bak"), "Lycee.KOR");
  EXPECT_EQ(TMoteurRadirir::NomBaseHote("/d/" + std::string(60, 'a') + ".KOR").size(), 50u);
}

TEST(GestionnaireFichier, DiskChecks) {
  essai::TDossierEssai d{"disque"};
  TEtatDisque e = DonnerEtatDisque(d.chemin.string());
  EXPECT_TRUE(e.Existe);
  EXPECT_GT(e.OctetsLibres, 0u);
  EXPECT_TRUE(VerifierEcriturePossible(d.chemin.string(), 1).empty());
  EXPECT_NE(VerifierEcriturePossible(d.chemin.string(), e.OctetsLibres * 4 + (1ull << 50)).find("insuffisant"),
            std::string::npos);
  EXPECT_NE(VerifierEcriturePossible(d / "absent", 1).find("n'existe pas"), std::string::npos);
  if (::geteuid() != 0) {
    fs::permissions(d.chemin, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NE(VerifierEcriturePossible(d.chemin.string(), 1).find("lecture seule"), std::string::npos);
    fs::permissions(d.chemin, fs::perms::owner_all);
  }
}

TEST(MoteurActivation, NeedsABaseAndAValidSupervisorPasswordAndCountsConnections) {
  TMoteurRadirir m;
  std::string message;
  EXPECT_FALSE(m.PeutActiver(true, message));
  EXPECT_FALSE(message.empty());
  std::array<uint32_t, 10> c{};
  EXPECT_EQ(TMoteurRadirir::TexteDesactivation(c), "");
  c[4] = 1;
  std::string t = TMoteurRadirir::TexteDesactivation(c);
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 1);
  c[5] = 2;
  c[3] = 1;
  t = TMoteurRadirir::TexteDesactivation(c);
  EXPECT_EQ(t.rfind("3 ", 0), 0u);
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 2);
}

}  // namespace
}  // namespace korvale

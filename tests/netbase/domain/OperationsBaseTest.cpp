/*
 * Exercises the operations that work on a whole domain base: converting between record numbers and
 * idents, saving and restoring table positions, running the registered passes around a load, and
 * sending the counters to clients. Steps are registered by genre outside the base object, so they
 * survive its replacement and must be forgotten after each test. The pass tests write each step's
 * name and version to a trace, which makes order, omissions and the version received visible in
 * one comparison. AvantChargementBase raises the loading flag, and the after-read calls must lower
 * it even when a step throws.
 */
#include "netbase/domain/OperationsBase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "netbase/domain/BaseDomaineEssai.h"
#include "network/orders/NetTraitement.h"

namespace korvale {
namespace {

class OperationsBase : public essai::BaseDomaine {
 protected:
  OperationsBase() : BaseDomaine({{38, ".ELE"}, {14, ".CLA"}}) {}
  void TearDown() override {
    // The steps registered by the tests capture local variables by reference, so none may remain
    // once the test body has returned.
    OublierEtapesBase();
    BaseDomaine::TearDown();
  }
};

TEST_F(OperationsBase, NumbersAndIdentsConvertWithoutMovingTheCurrentRecord) {
  const uint32_t n5 = Ajouter(38, 5, 50);
  const uint32_t n9 = Ajouter(38, 9, 90);
  PXi xi = Xi(38);
  // The current record is put on ident 5 while the conversions below look for ident 9, so a
  // conversion that moved the position would show.
  ASSERT_TRUE(LireArticleXi(xi, n5));

  // The value is converted in place: n9 becomes ident 9, then 9 becomes n9 again.
  int32_t v = static_cast<int32_t>(n9);
  EXPECT_TRUE(ConvertirNumeroEnIdent(v, xi));
  EXPECT_EQ(v, 9);
  EXPECT_TRUE(ConvertirIdentEnNumero(v, xi));
  EXPECT_EQ(v, static_cast<int32_t>(n9));
  EXPECT_EQ(DonnerNumeroCourantXi(xi), n5);
  EXPECT_EQ(Ident(xi), 5);

  struct Cas {
    bool numeroVersIdent;
    int32_t valeur;
    bool trouve;
    int32_t attendu;
  };
  // Zero converts to zero and counts as a success, whereas a value that matches no record returns
  // false and is set to 0. Idents 6 and 7 fall between the existing 5 and 9, so a search that
  // settled for the next key would wrongly return the record of 9.
  for (const Cas& c : std::vector<Cas>{{true, 0, true, 0}, {false, 0, true, 0}, {true, 77, false, 0},
                                       {false, 7, false, 0}, {false, 6, false, 0}, {true, -1, false, 0}}) {
    int32_t valeur = c.valeur;
    EXPECT_EQ(c.numeroVersIdent ? ConvertirNumeroEnIdent(valeur, xi) : ConvertirIdentEnNumero(valeur, xi), c.trouve)
        << c.valeur;
    EXPECT_EQ(valeur, c.attendu) << c.valeur;
  }
  EXPECT_EQ(DonnerNumeroCourantXi(xi), n5);

  EXPECT_EQ(ConvertirNumeroEnIdentDeTable(static_cast<int32_t>(n9), base_.get(), ".ELE"), 9);
  // An extension the base does not have gives 0, the same result as a record that is not found.
  EXPECT_EQ(ConvertirNumeroEnIdentDeTable(static_cast<int32_t>(n9), base_.get(), ".XXX"), 0);
}

TEST_F(OperationsBase, RestrictedReadsHideIdentsOutsideThePerimeter) {
  const uint32_t n9 = Ajouter(38, 9);
  Ajouter(38, 5);
  // Ident 5 exists in the table, but the filter refuses it, and the conversion then answers
  // exactly as for an absent ident: false and 0.
  FiltreIdentsRestreints().Installer("essai", [](PXi, int32_t ident) { return ident != 5; });
  int32_t v = 5;
  EXPECT_FALSE(ConvertirIdentEnNumero(v, Xi(38)));
  EXPECT_EQ(v, 0);
  v = 9;
  EXPECT_TRUE(ConvertirIdentEnNumero(v, Xi(38)));
  EXPECT_EQ(v, static_cast<int32_t>(n9));
}

TEST_F(OperationsBase, PositioningOnAnIdentNeedsThatExactIdent) {
  const uint32_t n9 = Ajouter(38, 9);
  Ajouter(38, 12);
  EXPECT_TRUE(PositionnerSurIdent(Xi(38), 9));
  EXPECT_EQ(DonnerNumeroCourantXi(Xi(38)), n9);
  EXPECT_FALSE(PositionnerSurIdent(Xi(38), 10));  // the key finds 12, not 10
  EXPECT_FALSE(PositionnerSurIdent(Xi(38), 0));
}

TEST_F(OperationsBase, PositionsOfEveryTableArePushedAndPopped) {
  const uint32_t e = Ajouter(38, 5);
  Ajouter(38, 6);
  const uint32_t c = Ajouter(14, 1);
  Ajouter(14, 2);
  LireArticleXi(Xi(38), e);
  LireArticleXi(Xi(14), c);
  EmpilerPositionsBase();
  // Each table is moved to its second record, ident 6 here and ident 2 below; without these moves
  // the checks after the pop would prove nothing.
  LirePremierXi(Xi(38), 1), LireSuivantXi(Xi(38), 1);
  LireDernierXi(Xi(14), 1);
  DepilerPositionsBase();
  EXPECT_EQ(DonnerNumeroCourantXi(Xi(38)), e);
  EXPECT_EQ(DonnerNumeroCourantXi(Xi(14)), c);
}

TEST_F(OperationsBase, PassesRunTheirStepsInOrderAndClearTheLoadingFlag) {
  std::vector<std::string> trace;
  // The closure keeps a reference to trace and a copy of the nom pointer, which stays valid
  // because the callers pass string literals.
  auto etape = [&trace](const char* nom) {
    return [&trace, nom](const TypeVersion& v, TNetBase*) { trace.push_back(nom + std::to_string(v.Majeur)); };
  };
  EnregistrerEtapeBase(TGenreEtapeBase::AvantChargement, etape("avant"));
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLecture, etape("lecture"));
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLecture, etape("lecture2-"));
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLectureProfesseur, etape("prof"));
  EnregistrerEtapeBase(TGenreEtapeBase::ApresChargement, etape("charge"));
  EnregistrerEtapeBase(TGenreEtapeBase::Controle, etape("controle"));
  EnregistrerEtapeBase(TGenreEtapeBase::RemiseAZeroCorrespondance, etape("corresp"));
  EnregistrerEtapeBase(TGenreEtapeBase::ReinitialiserCaches, etape("caches"));
  int apresChargementTables = 0;
  // The lambda is called on the spot to build the procedures; the table's after-load procedure
  // merely counts its calls.
  Table(38)->DefinirProceduresEvenements([&] {
    TProceduresNetXi p;
    p.apresChargement = [&] { ++apresChargementTables; };
    return p;
  }());

  AvantChargementBase();
  EXPECT_TRUE(EstChargementBaseEnCours());
  ApresLectureBase({"", 9, 0, 0, 0}, false, true);
  EXPECT_FALSE(EstChargementBaseEnCours());
  EXPECT_EQ(apresChargementTables, 1);
  // The steps before loading, after loading and for the caches receive version 0, while the
  // after-read steps receive the version passed in. Two steps of the same genre run in the order
  // they were registered. The control and correspondence steps are registered too but do not
  // belong to this pass.
  EXPECT_EQ(trace, (std::vector<std::string>{"avant0", "lecture9", "lecture2-9", "charge0", "caches0"}));

  trace.clear();
  AvantChargementBase();
  ApresLectureBase({"", 10, 0, 0, 0}, true, true);  // teacher-restricted: no tables' pass, no load steps
  EXPECT_EQ(apresChargementTables, 1);
  EXPECT_EQ(trace, (std::vector<std::string>{"avant0", "lecture10", "lecture2-10", "prof10", "caches0"}));

  trace.clear();
  ControlerBase({"", 8, 0, 0, 0}, base_.get());
  // The control pass runs the after-load steps as well, between the correspondence reset and the
  // control itself.
  EXPECT_EQ(trace, (std::vector<std::string>{"corresp8", "charge0", "controle8", "caches8"}));
}

// A base read from its files runs every pass once, in order, with the version read: the before-
// load steps, each table's own after-read step as it is read, the after-read steps, then the
// control of the base. A read that fails after the before-load steps runs nothing more and
// leaves no base "being loaded".
TEST_F(OperationsBase, ReadingTheBaseFromItsFilesRunsEachPassOnce) {
  const uint32_t eleve = Ajouter(38, 9);
  ASSERT_NE(eleve, 0u);
  ASSERT_EQ(base_->Enregistrer(nullptr, nullptr), nullptr);
  std::vector<std::string> trace;
  auto etape = [&trace](const char* nom) {
    return [&trace, nom](const TypeVersion& v, TNetBase*) {
      // The star marks a step that ran while the loading flag was up, so the trace also shows when
      // the flag drops.
      trace.push_back(nom + std::to_string(v.Majeur) + (EstChargementBaseEnCours() ? "*" : ""));
    };
  };
  EnregistrerEtapeBase(TGenreEtapeBase::AvantChargement, etape("avant"));
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLecture, etape("lecture"));
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLectureProfesseur, etape("prof"));
  EnregistrerEtapeBase(TGenreEtapeBase::ApresChargement, etape("charge"));
  EnregistrerEtapeBase(TGenreEtapeBase::Controle, etape("controle"));
  EnregistrerEtapeBase(TGenreEtapeBase::RemiseAZeroCorrespondance, etape("corresp"));
  EnregistrerEtapeBase(TGenreEtapeBase::ReinitialiserCaches, etape("caches"));
  EnregistrerEtapeBase(TGenreEtapeBase::ApresControleSousPatience, etape("patience"));

  // A fresh base object reads the saved files; the steps registered above still apply to it.
  base_.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base_->LireDepuisFichier(dossier_ / "Base.KOR", {}, nullptr));
  // The flag is up for the before-load and after-read steps and already down when the control
  // passes start. The teacher step stays out because this is not a teacher read.
  EXPECT_EQ(trace, (std::vector<std::string>{"avant0*", "lecture10*", "corresp10", "charge0", "controle10", "caches10",
                                             "patience10"}));
  EXPECT_FALSE(EstChargementBaseEnCours());
  EXPECT_TRUE(PositionnerSurIdent(Xi(38), 9));

  // A table's file cut short: the read fails once the before-load steps ran.
  trace.clear();
  // The old base is destroyed first, so no live object stands on the file while it is cut.
  base_.reset();
  // With a 316-byte header, a 4-byte ident counter and 12-byte slots, slot 0 covers bytes 320 to
  // 331, so a length of 330 ends inside it.
  std::filesystem::resize_file(dossier_ / "Base.ELE", 330);
  base_.reset(new TKorCustomNetBase(0));
  EXPECT_FALSE(base_->LireDepuisFichier(dossier_ / "Base.KOR", {}, nullptr));
  EXPECT_EQ(trace, std::vector<std::string>{"avant0*"});
  EXPECT_FALSE(EstChargementBaseEnCours());
}

TEST_F(OperationsBase, AFailingStepStillClearsTheLoadingFlag) {
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLecture,
                       [](const TypeVersion&, TNetBase*) { throw Exception("module en erreur"); });
  AvantChargementBase();
  EXPECT_THROW(ApresLectureBase({"", 10, 0, 0, 0}, false, false), Exception);
  EXPECT_FALSE(EstChargementBaseEnCours());
  // The first failure lowered the flag, so it is raised again before the second entry point is
  // tried.
  AvantChargementBase();
  EXPECT_THROW(ApresLectureFichiersBase({"", 10, 0, 0, 0}), Exception);
  EXPECT_FALSE(EstChargementBaseEnCours());
}

// Stands in for the data server and keeps just the last request broadcast to the logged clients.
// parametre starts at 1 so that the 0 expected later can only come from the call.
struct TServeurEssai : IEnvoiServeurDonnees {
  bool EstActif() const override { return true; }
  bool EstEnModeExclusif() const override { return false; }
  void EnvoyerReponseAuClient(uint32_t, uint32_t, const std::string&) override {}
  void EnvoyerRequeteAuxClientsLogues(uint32_t c, uint32_t p, const std::string& d) override {
    code = c, parametre = p, donnees = d;
  }
  void EnvoyerRequeteAuClient(uint32_t, uint32_t, uint32_t, const std::string&) override {}
  void EnvoyerNotification(const std::string&) override {}
  void EnvoyerPaquetNotifications(const std::string&) override {}
  uint32_t code = 0, parametre = 1;
  std::string donnees;
};

TEST_F(OperationsBase, CountersAreSentAs616LittleEndianBytes) {
  TServeurEssai serveur;
  DefinirServeurDonnees(&serveur);
  TCompteursBase compteurs{};
  compteurs[0] = 1;
  compteurs[153] = -2;
  const uint32_t profondeur = DonnerProfondeurTraitement();
  EXPECT_TRUE(EnvoyerCompteurs(compteurs));
  // The server is a local object, so the global pointer is withdrawn before the assertions, one of
  // which can leave the test early.
  DefinirServeurDonnees(nullptr);
  EXPECT_EQ(DonnerProfondeurTraitement(), profondeur);  // the processing bracket is closed
  EXPECT_EQ(serveur.code, 0x800B0000u);
  EXPECT_EQ(serveur.parametre, 0u);
  // 154 counters of 4 bytes make 616, and counter 153 starts at 153 * 4 = 612. The value -2 is
  // stored as FE FF FF FF, low byte first.
  ASSERT_EQ(serveur.donnees.size(), 616u);
  // The length is given explicitly because a string built from the literal alone would stop at its
  // first zero byte.
  EXPECT_EQ(serveur.donnees.substr(0, 4), std::string("\x01\0\0\0", 4));
  EXPECT_EQ(serveur.donnees.substr(612), "\xFE\xFF\xFF\xFF");
}

TEST_F(OperationsBase, Record48IsCleared) {
  uint8_t r[48];
  // Filling with a non-zero byte first ensures that the zeros found afterwards were written by the
  // call, over all 48 bytes.
  std::memset(r, 0xAB, sizeof r);
  ViderEnregistrement48(r);
  EXPECT_EQ(std::vector<uint8_t>(r, r + 48), std::vector<uint8_t>(48, 0));
}

}  // namespace
}  // namespace korvale

/*
 * Checks the labels of symptoms and medical acts, how default symptoms are protected, and what
 * their deletion does to the infirmary visits. Renames, deletions and the tests on defaults act on
 * the current record, which a creation or a search by label sets beforehand. A refusal leaves its
 * reason in a result object passed by address, read back as a secondary code. The genre argument
 * given as 1 makes an operation check without changing anything.
 */
#include "domain/schoollife/KorSymptomeMedical.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/schoollife/KorActeMedical.h"
#include "domain/schoollife/KorPassageInfirmerie.h"
#include "foundation/text/ChangementDeLangue.h"
#include "foundation/text/ModulesRessources.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

// The order counts: in a new base the entry at index i has ident i + 1, so the fever, at index 2,
// is ident 3.
const char* const DEFAUTS_SYMPTOMES[] = {"Br\xFBlure", "Coupure", "Fi\xE8vre", "Foulure", "Maux de t\xEAte", "Maux de ventre",
                               "Membre cass\xE9"};

class LibellesMedicaux : public essai::Eleve {
 protected:
  void AvantBase() override {
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserTexteLong();
    InitialiserPassageInfirmerie();
  }
  static uint32_t Code(bool ok, const IPtr<IResultatParCode>& r) {
    // Answers 0 when the operation succeeded or left no result object. Otherwise the object must
    // be a TResultatParCode, whose secondary code is returned.
    return ok || !r ? 0 : dynamic_cast<TResultatParCode*>(r.get())->DonnerCodeSecondaire();
  }
  static std::vector<std::string> Symptomes() {
    std::vector<std::string> libelles;
    // The comma operator runs push_back and then gives false, which keeps the walk going to the
    // last symptom.
    TableSymptomeMedical().Parcourir([&] { return libelles.push_back(DonnerLibelleSymptomeMedical()), false; }, 1);
    return libelles;
  }
  static uint32_t Symptome(const std::string& libelle) {
    // Beyond returning the number, the search leaves the symptom found as the current one. The
    // tests use this to choose what they delete or rename.
    return RechercherSymptomeMedicalParLibelle(libelle) ? TableSymptomeMedical().NumeroCourant() : 0;
  }
};

TEST_F(LibellesMedicaux, ANewBaseHoldsTheSevenDefaultSymptomsInOrderAndNoAct) {
  EXPECT_EQ(Symptomes(), std::vector<std::string>(std::begin(DEFAUTS_SYMPTOMES), std::end(DEFAUTS_SYMPTOMES)));
  for (uint32_t ident = 1; ident <= 7; ++ident) {
    ASSERT_TRUE(RechercherSymptomeMedical(ident));
    EXPECT_EQ(DonnerLibelleSymptomeMedical(), DEFAUTS_SYMPTOMES[ident - 1]);
    EXPECT_TRUE(EstSymptomeMedicalParDefaut());
  }
  EXPECT_EQ(TableActeMedical().Nombre(), 0u);
  // The acts' default order succeeds and creates nothing.
  EXPECT_TRUE(CreerActesMedicalsParDefaut());
  EXPECT_EQ(TableActeMedical().Nombre(), 0u);
  // With the fever alone left, a second run creates the six others and keeps it.
  const uint32_t fievre = Symptome("Fi\xE8vre");
  for (const char* libelle : DEFAUTS_SYMPTOMES) {
    // Symptome makes the label's record current, so the deletion that follows applies to it. It
    // has to be forced, since these are default symptoms.
    if (Symptome(libelle) != fievre) {
      ASSERT_TRUE(SupprimerSymptomeMedical(true));
    }
  }
  ASSERT_EQ(TableSymptomeMedical().Nombre(), 1u);
  EXPECT_TRUE(CreerSymptomesMedicalsParDefaut(1));  // genre 1 checks and creates nothing
  EXPECT_EQ(TableSymptomeMedical().Nombre(), 1u);
  EXPECT_TRUE(CreerSymptomesMedicalsParDefaut());
  EXPECT_EQ(TableSymptomeMedical().Nombre(), 7u);
  EXPECT_EQ(Symptome("Fi\xE8vre"), fievre);
  EXPECT_EQ(DonnerNumeroSymptomeMedical(fievre), 3u);
  // The six new ones number themselves after the highest ident.
  EXPECT_EQ(DonnerNumeroSymptomeMedical(Symptome("Br\xFBlure")), 8u);
  // The new idents follow the 7 given at the start, although only 3 is still present: 8 for the
  // first label, then 9 to 12, and 13 for the last. Idents of deleted symptoms are not used again.
  EXPECT_EQ(DonnerNumeroSymptomeMedical(Symptome("Membre cass\xE9")), 13u);
}

TEST_F(LibellesMedicaux, ADefaultSymptomKeepsItsLabelAndGoesOnlyWhenForced) {
  IPtr<IResultatParCode> r;
  // The search ignores case and finds the default symptom, whereas recognising a default label is
  // exact, as the record created in capitals shows further down.
  const uint32_t coupure = Symptome("COUPURE");
  ASSERT_NE(coupure, 0u);
  // Code 8 stands for the refused rename of a default symptom, 38 for its refused deletion without
  // force. Neither refusal changes the record, so the next call still finds it current.
  EXPECT_EQ(Code(ModifierLibelleSymptomeMedical("Entaille", 0, &r), r), 8u);
  EXPECT_EQ(Code(SupprimerSymptomeMedical(false, 0, &r), r), 38u);
  EXPECT_TRUE(EstSymptomeMedicalNonSupprimable());
  EXPECT_TRUE(SupprimerSymptomeMedical(true));
  EXPECT_FALSE(ExisteSymptomeMedical(coupure));
  // The same label in another case is no default one: it may be renamed and deleted.
  ASSERT_TRUE(CreerSymptomeMedical("COUPURE"));
  EXPECT_FALSE(EstSymptomeMedicalParDefaut());
  EXPECT_FALSE(EstSymptomeMedicalNonSupprimable());
  EXPECT_TRUE(ModifierLibelleSymptomeMedical("Entaille"));
  EXPECT_EQ(DonnerLibelleSymptomeMedicalDeReference(TableSymptomeMedical().NumeroCourant()), "Entaille");
  EXPECT_TRUE(SupprimerSymptomeMedical(false));
}

// Under another language the default symptoms are those of its translations.
TEST_F(LibellesMedicaux, ADefaultSymptomIsOneOfTheCurrentLanguage) {
  const std::string programme = DonnerRepertoireProgramme();
  const std::string langues = dossier / "langues";
  std::filesystem::create_directories(langues);
  const auto ecrire = [&](const std::string& nom, const std::string& contenu) {
    // Binary mode keeps the \r\n as written, where text mode on Windows would add another \r. The
    // temporary stream is closed at the end of the statement, so the file is complete before the
    // language is read.
    std::ofstream(langues + "/" + nom, std::ios::binary) << contenu;
  };
  ecrire("Config.lng", "fr=Francais.lng\r\nen=Anglais.lng\r\n");
  ecrire("Francais.lng", "<chaine cle=\"KorSymptomeMedicalCoupure\">Coupure</chaine>");
  ecrire("Anglais.lng", "<chaine cle=\"KorSymptomeMedicalCoupure\">Cut</chaine>");
  DefinirRepertoireProgramme(langues);
  // Comes after the change of directory, here and in the destructor below, so that the language
  // configuration is taken from the new directory.
  OublierConfigLangue();
  // The French texts back, whatever the test's outcome.
  struct TRetour {
    std::string programme;
    // Runs even when a failed ASSERT leaves the test early. The language is changed back first,
    // while the directory holding the test's French file is still in use, and the directory is
    // restored afterwards.
    ~TRetour() {
      TChangementDeLangue::ChangerLangue("fr", "FR", nullptr);
      DefinirRepertoireProgramme(programme);
      OublierConfigLangue();
    }
  } retour{programme};
  IPtr<IResultatParCode> r;
  ASSERT_TRUE(RechercherSymptomeMedicalParLibelle("Coupure"));
  EXPECT_EQ(Code(ModifierLibelleSymptomeMedical("Entaille", 0, &r), r), 8u);
  ASSERT_TRUE(TChangementDeLangue::ChangerLangue("en", "GB", nullptr));
  ASSERT_TRUE(RechercherSymptomeMedicalParLibelle("Coupure"));
  // The stored label has not changed, but the default text for this language is now Cut. The
  // symptom thus loses its protection and can be renamed.
  EXPECT_FALSE(EstSymptomeMedicalParDefaut());
  EXPECT_TRUE(ModifierLibelleSymptomeMedical("Entaille"));
  // The English default is missing: the default order creates it alone.
  EXPECT_TRUE(CreerSymptomesMedicalsParDefaut());
  // The rename keeps the count at 7, and Cut makes 8. The six other defaults have no entry in the
  // English file and are not created a second time.
  EXPECT_EQ(TableSymptomeMedical().Nombre(), 8u);
  ASSERT_TRUE(RechercherSymptomeMedicalParLibelle("Cut"));
  EXPECT_TRUE(EstSymptomeMedicalParDefaut());
}

TEST_F(LibellesMedicaux, LabelsAreUniqueWhateverTheirCaseAndCutToForty) {
  // The cases run in order on the same base and build on each other: the label of 45 letters is
  // refused because the one of 50 before it was stored as the same 40.
  struct {
    bool Symptome;
    std::string Libelle;
    bool Cree;
    uint32_t Code;
    std::string Stocke;
  } const CAS[] = {
      {true, "fi\xC8VRE", false, 37, ""},  // the default fever, in other case
      {true, std::string(50, 's'), true, 0, std::string(40, 's')},
      {true, std::string(45, 's'), false, 37, ""},  // cut, it is the same label
      {false, "Pansement", true, 0, "Pansement"},
      {false, "PANSEMENT", false, 37, ""},
      {false, "Coupure", true, 0, "Coupure"},  // a symptom's label is free for an act
  };
  for (const auto& c : CAS) {
    // A new result object for each case, so that the code of an earlier refusal cannot be read for
    // a later one.
    IPtr<IResultatParCode> r;
    const bool cree = c.Symptome ? CreerSymptomeMedical(c.Libelle, 0, &r) : CreerActeMedical(c.Libelle, 0, &r);
    EXPECT_EQ(cree, c.Cree) << c.Libelle;
    EXPECT_EQ(Code(cree, r), c.Code) << c.Libelle;
    if (cree) {
      // The creation left its record current, so the label read here is the stored one, after the
      // cut.
      EXPECT_EQ(c.Symptome ? DonnerLibelleSymptomeMedical() : DonnerLibelleActeMedical(), c.Stocke) << c.Libelle;
    }
  }
  // A rename onto another label is refused by the table (code 4); acts are never defaults.
  IPtr<IResultatParCode> r;
  ASSERT_TRUE(RechercherActeMedicalParLibelle("coupure"));
  EXPECT_FALSE(EstActeMedicalParDefaut());
  EXPECT_EQ(Code(ModifierLibelleActeMedical("pansement", 0, &r), r), 4u);
  EXPECT_TRUE(ModifierLibelleActeMedical(std::string(60, 'a')));
  EXPECT_EQ(DonnerLibelleActeMedical(), std::string(40, 'a'));
}

TEST_F(LibellesMedicaux, DeletingASymptomOrAnActClearsItFromTheVisitsThatNameIt) {
  const uint32_t eleve = DonnerReferenceEleve(Creer("Martin", "Lou"));
  ASSERT_TRUE(CreerSymptomeMedical("Toux"));
  const uint32_t toux = TableSymptomeMedical().NumeroCourant();
  ASSERT_TRUE(CreerActeMedical("Sirop"));
  const uint32_t sirop = TableActeMedical().NumeroCourant();
  std::vector<uint32_t> passages;
  for (double depart : {46000.4, 46001.4, 46002.4}) {
    ASSERT_TRUE(CreerPassageInfirmerie(eleve, depart));
    passages.push_back(TablePassageInfirmerie().NumeroCourant());
    // Applies to the visit just created. The first two visits name the cough and the third has no
    // symptom, while all three name the syrup.
    ASSERT_TRUE(ModifierSymptomeMedicalPassageInfirmerie(depart < 46002 ? toux : 0));
    ASSERT_TRUE(ModifierActeMedicalPassageInfirmerie(sirop));
  }
  EXPECT_EQ(DonnerPassagesInfirmerieDeSymptome(toux), (std::vector<uint32_t>{passages[0], passages[1]}));
  ASSERT_TRUE(RechercherSymptomeMedicalParLibelle("toux"));
  EXPECT_TRUE(EstSymptomeMedicalUtilise());
  // A symptom in use is reported as not deletable, yet the deletion without force goes through
  // below and clears the visits. Only a default label makes that deletion fail with code 38.
  EXPECT_TRUE(EstSymptomeMedicalNonSupprimable());
  // Genre 1 checks and changes nothing.
  EXPECT_TRUE(SupprimerSymptomeMedical(false, 1));
  EXPECT_EQ(DonnerPassagesInfirmerieDeSymptome(toux).size(), 2u);
  EXPECT_TRUE(SupprimerSymptomeMedical(false));
  EXPECT_FALSE(ExisteSymptomeMedical(toux));
  ASSERT_TRUE(RechercherActeMedicalParLibelle("sirop"));
  EXPECT_TRUE(SupprimerActeMedical(false));
  // The visits themselves survive; only the two references are set to 0, so none of them points to
  // a number that a later label might receive.
  for (uint32_t p : passages) {
    const TArticlePassageInfirmerie a = CopieArticle<TArticlePassageInfirmerie>(TablePassageInfirmerie(), p);
    EXPECT_EQ(a.NumeroSymptomeMedical, 0u);
    EXPECT_EQ(a.NumeroActeMedical, 0u);
  }
  EXPECT_EQ(TablePassageInfirmerie().Nombre(), 3u);
}

}  // namespace
}  // namespace korvale

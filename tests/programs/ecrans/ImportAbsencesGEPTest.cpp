// A GEP export's absences and lateness taken into the demonstration school through the server's
// import window, as a school-life office does it: "Récupérer des données depuis GEP" from the
// import menu, "Importer les absences/retards" ticked, "Valider". The files are GEP's dBase
// files of the test's own making; what they bring is looked at in the base, then again once the
// server started anew from the saved files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/reference/KorSequence.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/structure/KorEleve.h"
#include "exchange/bases/FicheBasesGEP1.h"
#include "exchange/bases/Gep.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ComparaisonChaines.h"
#include "tests/exchange/bases/FichiersGEPDeTest.h"
#include "tests/programs/ecrans/EcransServeurDeTest.h"
#include "toolkit/ui/StdCtrls.h"

namespace korvale {
namespace {

using namespace essai;

// A date as GEP's date columns are given here ("yyyymmdd").
std::string DateGEP(TDateTime date) {
  const TDateDecodee d = DecoderDate(date);
  char texte[16];
  std::snprintf(texte, sizeof texte, "%04d%02d%02d", int(d.Annee), int(d.Mois), int(d.Jour));
  return texte;
}

// A slot's start label of the base ("08h30") as GEP writes a time ("08:30").
std::string HeureGEP(int32_t place) {
  std::string texte = DonnerLibelleHeurePlace(place);
  for (char& c : texte)
    if (c == 'h' || c == 'H') c = ':';
  return texte;
}

// What the import is expected to have left: the one absence and the one lateness of the file,
// on the base's places of the file's days and sequences, in place of the school's own records.
struct TAttenduGEP {
  uint32_t Eleve = 0;
  uint32_t PlaceDebut = 0, PlaceFin = 0, PlaceRetard = 0;
};

void VerifierAbsencesGEP(const TAttenduGEP& attendu) {
  EXPECT_EQ(DonnerPremierePlaceSequence("M1"), 0);
  EXPECT_EQ(DonnerDernierePlaceSequence("M2"), 3);
  ASSERT_EQ(TableAbsence().Nombre(), 1u) << "the file's absence replaces the school's, the unknown student's is not made";
  const TArticleAbsence a = CopieArticle<TArticleAbsence>(TableAbsence(), 1);
  EXPECT_EQ(a.Eleve, attendu.Eleve);
  EXPECT_EQ(a.PlaceDebut, attendu.PlaceDebut);
  EXPECT_EQ(a.PlaceFin, attendu.PlaceFin);
  ASSERT_NE(a.Motif, 0u);
  EXPECT_EQ(ComparerTextesSansCasse(DonnerLibelleMotifAbsence(a.Motif), "MALADIE"), 0) << DonnerLibelleMotifAbsence(a.Motif);
  ASSERT_EQ(TableRetard().Nombre(), 1u);
  const TArticleRetard r = CopieArticle<TArticleRetard>(TableRetard(), 1);
  EXPECT_EQ(r.Eleve, attendu.Eleve);
  EXPECT_EQ(r.Place, attendu.PlaceRetard);
  EXPECT_EQ(r.Duree, 12u) << "minutes after the start of its sequence";
}

TEST_F(EcransServeur, TheGepAbsencesAndLatenessOfTheImportWindowLandInTheBaseAndOutliveARestart) {
  TAttenduGEP attendu;
  SurFenetresServeur([&](TSessionHeadless& s, TServeurApplication& serveur, TFormRadirirPrincipal& fenetre) {
    Screen().ActivateForm(&fenetre);
    s.processMessages();
    serveur.Desactiver();  // the imports serve out of service only
    fenetre.ActualiserMenus();
    s.processMessages();
    ASSERT_GT(TableAbsence().Nombre(), 0u) << "the school has absences of its own before the import";

    // A student of the school whose name carries an accent, known to GEP by his number.
    TArticleEleve eleve{};
    ParcourirEleves([&] {
      const std::string identite = EleveCourant().Nom.Lire() + EleveCourant().Prenom.Lire();
      for (unsigned char c : identite)
        if (c >= 0x80 && EleveCourant().DateNaissance > 0) {
          eleve = EleveCourant();
          attendu.Eleve = TableEleve().NumeroCourant();
          return true;
        }
      return false;
    });
    ASSERT_NE(attendu.Eleve, 0u);

    // A Monday and Tuesday of the year, and the Thursday after.
    TDateTime lundi = std::floor(ParametresBase().DebutAnneeScolaire) + 14;
    while (JourDeSemaineIso(lundi) != 1) ++lundi;
    const TDateTime mardi = lundi + 1, jeudi = lundi + 3;
    attendu.PlaceDebut = uint32_t(DonnerPlaceDeDate(lundi));
    attendu.PlaceFin = uint32_t(DonnerPlaceDeDate(mardi) + 3);
    attendu.PlaceRetard = uint32_t(DonnerPlaceDeDate(jeudi) + 2);
    int32_t heures = 0, minutes = 0;
    ASSERT_TRUE(DecomposerTexteHeure(DonnerLibelleHeurePlace(2), heures, minutes));
    minutes += 12;
    const std::string arrivee = std::to_string(heures + minutes / 60) + "H" + std::to_string(minutes % 60);

    // GEP's export in the data folder the window opens on. Sequence M1 is the first two slots,
    // M2 the next two.
    const auto fichier = [&](const char* nom) { return (dossier / nom).string(); };
    EcrireFichierGEP(fichier("F_UAA.DBF"), {"UAARNE", "UAADNC", "UAAADR", "UAACPL", "UAALDS", "UAATEL", "UAALACA"},
                     {{"0330042K", "COLLEGE DES TILLEULS", "1 rue des Tilleuls", "33000", "BORDEAUX", "0556000000",
                       "BORDEAUX"}});
    EcrireFichierGEP(fichier("F_NOMA.DBF"), {"TYPE", "CODE", "LIB_COURT", "LIB_LONG", "HEURE_DEB", "HEURE_FIN", "CHOIX"},
                     {{"S", "M1", "", "Matin 1", HeureGEP(0), HeureGEP(2), "M"},
                      {"S", "M2", "", "Matin 2", HeureGEP(2), HeureGEP(4), "M"},
                      {"M", "MA", "MALADIE", "Maladie", "", "", "X"}});
    const TDateDecodee jour = DecoderDate(lundi);
    EcrireFichierGEP(fichier("F_CALEND.DBF"), {"MOIS", "JOUR", "OUVRABLE"},
                     {{std::to_string(jour.Mois), std::to_string(jour.Jour), "T"}});
    EcrireFichierGEP(fichier("F_ELE.DBF"), {"DIVCOD", "ELENOET", "ELENOM", "ELEPRE", "ELEDATNAIS:D"},
                     {{"6A", "4242", eleve.Nom.Lire(), eleve.Prenom.Lire(), DateGEP(eleve.DateNaissance)}});
    EcrireFichierGEP(fichier("F_EABS.DBF"),
                     {"ABSTYPE", "ELENOET", "ABSSEQD", "ABSDATD:D", "ABSSEQF", "ABSDATF:D", "ABSHEUR", "ABSMOTI"},
                     {{"A", "4242", "M1", DateGEP(lundi), "M2", DateGEP(mardi), "", "MA"},
                      {"R", "4242", "M2", DateGEP(jeudi), "", DateGEP(jeudi), arrivee, ""},
                      {"A", "999999", "M1", DateGEP(lundi), "M1", DateGEP(lundi), "", ""}});  // no such student

    s.script("the import window: the absences ticked, then loaded", [&](TSessionHeadless& x) {
      TCustomForm* f = x.topModalForm();
      ASSERT_NE(f, nullptr);
      x.click("CBAbsenceGEP");
      EXPECT_EQ(OptionsImportGEP(), OGEP_Absences);
      EXPECT_TRUE(x.find<TButton>("BoutonCharger").Enabled()) << "every file of the absences is there";
      x.snapshot(*f, Image("import-absences-gep"));
      x.click("BoutonCharger");
    });
    s.chooseMenuPath({"Importer", "GEP", "R\xC3\xA9" "cup\xC3\xA9rer des donn\xC3\xA9" "es depuis GEP"});
    s.processMessages();
    EXPECT_EQ(s.pendingScripts(), 0u);
    VerifierAbsencesGEP(attendu);
  });
  if (HasFatalFailure()) return;
  // The server started again reads the base the import saved.
  SurFenetresServeur([&](TSessionHeadless&, TServeurApplication&, TFormRadirirPrincipal&) { VerifierAbsencesGEP(attendu); });
}

}  // namespace
}  // namespace korvale

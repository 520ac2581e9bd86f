/*
 * Checks the grade service sheet as plain computation, without a window. Facts about the selected
 * rows go through FusionnerFicheService, and the merged result goes with a period context into
 * CalculerAffichageFicheService, whose returned panel, check box and text states are compared. The
 * builders Principale, Periode and Afficher wrap that path, so most tests vary only the facts.
 * Other tests call the smaller functions directly: the session value parser, the rounding code
 * conversions, the period line and the year panels. The stored values test alone sets up a product
 * registry, in a temporary folder, and releases it at its end.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/Registre.h"
#include "platform/BaseRegistre.h"
#include "screens/grades/KorAffFicheService.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

TEST(FicheServiceValeurs, WholeNumbersWithANonZeroLowByteAreTrue) {
  struct TCas {
    const char* texte;
    bool vrai;
  };
  // 256 is 0x100, so its low byte is 0 and it reads false, while 257 (0x101) and -1 (low byte
  // 0xFF) read true. Text that is not a number from end to end reads false, a leading space or
  // trailing characters included. The long run of nines overflows 64 bits and still has to read
  // true, so overflow cannot be handled like invalid text.
  const TCas cas[] = {{"", false},  {"0", false},   {"1", true},    {"256", false}, {"257", true}, {"-1", true},
                      {"abc", false}, {"1x", false}, {" 1", false}, {"-", false},   {"99999999999999999999999", true},
                      {"1.0", false}};
  for (const TCas& c : cas) EXPECT_EQ(ValeurSessionVraie(c.texte), c.vrai) << c.texte;
}

// Callback given to InitialiserRegistreProduit to describe the product; fields not assigned here
// keep the values they arrive with.
void KorAffFicheServiceTestInfos(TInfosProduit& i) {
  i.nom = "KORVALE";
  i.majeur = 10;
}

// The two user values go through the session's settings; absent reads false.
TEST(FicheServiceValeurs, StoredValuesReadBackAndAbsentIsFalse) {
  // The process id in the name keeps test processes running at the same time out of each other's
  // registry.
  const fs::path dossier = fs::temp_directory_path() / ("korvale_fiche_service_" + std::to_string(::getpid()));
  // Leftovers of an earlier run with the same process id would break the checks that absent values
  // read false.
  fs::remove_all(dossier);
  fs::create_directories(dossier);
  // The test keeps ownership and lends the registry a bare pointer, so base has to live until
  // LibererRegistreProduit has run.
  auto base = std::make_unique<TBaseRegistre>((dossier / "registre").string());
  InitialiserRegistreProduit(KorAffFicheServiceTestInfos, 20, base.get());
  EXPECT_FALSE(LireParametresServiceVisibles());
  EXPECT_FALSE(LireModeFicheDetache());
  EcrireParametresServiceVisibles(true);
  EcrireModeFicheDetache(true);
  EXPECT_TRUE(LireParametresServiceVisibles());
  EXPECT_TRUE(LireModeFicheDetache());
  // Writing false over a stored true shows that the value is replaced, which a first write of
  // false could not show, since absent also reads false.
  EcrireModeFicheDetache(false);
  EXPECT_FALSE(LireModeFicheDetache());
  // The value was true just before, so reading false here shows both that this key feeds the
  // reader and that text which is not a number counts as false.
  EcrireValeurSession(CLE_PARAMETRES_SERVICE_VISIBLES, "oui");
  EXPECT_FALSE(LireParametresServiceVisibles());
  LibererRegistreProduit();
  fs::remove_all(dossier);
}

// Codes 1 to 3 select items 2, 3, 1 with Superieure, and codes 4 to 6 select the same items in the
// same order with Proche: code 5 is 3 more than code 2, so both give item 3. Code 0 is item 0 with
// Superieure. Negative codes select no item and neither button.
TEST(FicheServiceArrondi, ComboItemAndRadioButtons) {
  struct TCas {
    int32_t code;
    int32_t element;
    bool superieure, proche;
  };
  // Items: 0 "Sans", 1 "1/10", 2 "1/2", 3 "1 pt".
  const TCas cas[] = {{-1, -1, false, false}, {-2, -1, false, false}, {0, 0, true, false}, {1, 2, true, false},
                      {2, 3, true, false},    {3, 1, true, false},    {4, 2, false, true}, {5, 3, false, true},
                      {6, 1, false, true}};
  for (const TCas& c : cas) {
    const TModeArrondiAffiche m = CalculerModeArrondi(c.code);
    EXPECT_EQ(m.Element, c.element) << c.code;
    EXPECT_EQ(m.Superieure, c.superieure) << c.code;
    EXPECT_EQ(m.Proche, c.proche) << c.code;
    EXPECT_EQ(m.LimiteActive(), c.element > 0) << c.code;
    // -1 and -2 both give item -1, so a negative code cannot be recovered from the item and is
    // left out of the round trip.
    if (c.code >= 0) {
      EXPECT_EQ(CodeArrondi(m.Element, m.Proche), c.code) << c.code;
    }
  }
}

// Builds a row with exactly one period, which lets tests reach Periodes[0] directly. The default
// coefficient 256 displays as 1,00 and 512 as 2,00.
TFaitsLigneFiche Principale(int16_t coefficient = 256, TPeriodeFiche periode = {}) {
  TFaitsLigneFiche l;
  l.CoefficientGeneral = coefficient;
  l.Periodes = {periode};
  return l;
}

// Uses period kind 2, the one under which the panels of a period can show; PeriodKinds covers the
// other kinds.
TContexteFicheService Periode(std::size_t lignes) {
  TContexteFicheService c;
  c.GenrePeriode = 2;
  c.NombreLignes = lignes;
  return c;
}

// Takes the row count of the context from the same vector that is merged, so the two cannot
// disagree.
TAffichageFicheService Afficher(const std::vector<TFaitsLigneFiche>& lignes) {
  return CalculerAffichageFicheService(FusionnerFicheService(lignes), Periode(lignes.size()));
}

TEST(FicheServiceFusion, GeneralCoefficientOverTwoServices) {
  struct TCas {
    int16_t a, b;
    const char* texte;
  };
  // Equal coefficients display as a number, 512 giving 2,00. 512 with 768 gives the mixed text
  // x,xx, and the panel stays visible and active even then.
  const TCas cas[] = {{512, 768, "x,xx"}, {512, 512, "2,00"}, {256, 256, "1,00"}};
  for (const TCas& c : cas) {
    const TAffichageFicheService a = Afficher({Principale(c.a), Principale(c.b)});
    EXPECT_EQ(a.TexteCoefficient, c.texte);
    EXPECT_TRUE(a.PanelCoefficient.Visible);
    EXPECT_TRUE(a.PanelCoefficient.Actif);
  }
  // A row whose coefficient differs over its grouped services, or a period of only some levels.
  TFaitsLigneFiche divers = Principale(512);
  divers.CoefficientGeneralDivers = true;
  EXPECT_EQ(Afficher({divers}).TexteCoefficient, "x,xx");
  TPeriodeFiche certains;
  certains.Etat = ETAT_PERIODE_CERTAINS_NIVEAUX;
  EXPECT_EQ(Afficher({Principale(512, certains)}).TexteCoefficient, "x,xx");
  // A period that none of the levels uses shows nothing and disables the panel.
  TPeriodeFiche aucun;
  aucun.Etat = ETAT_PERIODE_AUCUN_NIVEAU;
  const TAffichageFicheService a = Afficher({Principale(512, aucun)});
  EXPECT_EQ(a.TexteCoefficient, "");
  EXPECT_FALSE(a.PanelCoefficient.Actif);
}

TEST(FicheServiceFusion, WeightsOfTheHighestGrade) {
  struct TCas {
    int32_t a, b;
    const char* texte;
    bool panelActif, boiteActive, cochee;
  };
  // The whole part sits above the low byte and the hundredths in it: 306 is 1 * 256 + 50, shown as
  // 1,50. A weight of 256 on both rows is the neutral 1,00, so the text is empty, the panel
  // inactive and the box unticked but usable. Different weights give x,xx with the box ticked and
  // disabled, while two equal weights of 306 leave everything active.
  const TCas cas[] = {
      {256, 256, "", false, true, false},
      {306, 512, "x,xx", true, false, true},
      {306, 306, "1,50", true, true, true},
  };
  for (const TCas& c : cas) {
    TPeriodeFiche pa, pb;
    pa.CoefficientNoteHaute = c.a;
    pb.CoefficientNoteHaute = c.b;
    const TAffichageFicheService a = Afficher({Principale(256, pa), Principale(256, pb)});
    EXPECT_EQ(a.TexteCoeffHaute, c.texte) << c.a << " " << c.b;
    EXPECT_EQ(a.PanelCoeffHaute.Actif, c.panelActif) << c.a << " " << c.b;
    EXPECT_EQ(a.CBNoteHaute.Actif, c.boiteActive) << c.a << " " << c.b;
    EXPECT_EQ(a.CBNoteHaute.Etat == TEtatCoche::Cochee, c.cochee) << c.a << " " << c.b;
    EXPECT_TRUE(a.PanelPonderer.Visible);
    // The lowest grade's weight is read apart: still 1.00 for both.
    EXPECT_EQ(a.TexteCoeffBasse, "");
  }
}

TEST(FicheServiceFusion, StudentRounding) {
  struct TCas {
    uint8_t a, b;
    int32_t element;
    bool superieure, proche, limite;
  };
  // Equal codes convert as in CalculerModeArrondi, so 4 gives item 2 with Proche. Codes 4 and 5
  // differ and give no item, no button and no active limit, like a negative code. 0x84 masked to 7
  // bits is 4, so the mask has to come before the comparison, or the last case would count as
  // mixed.
  const TCas cas[] = {{4, 4, 2, false, true, true}, {4, 5, -1, false, false, false}, {0, 0, 0, true, false, false},
                      // Only the low 7 bits of the stored byte count.
                      {0x84, 4, 2, false, true, true}};
  for (const TCas& c : cas) {
    TPeriodeFiche pa, pb;
    pa.ArrondiEleve = c.a;
    pb.ArrondiEleve = c.b;
    const TAffichageFicheService a = Afficher({Principale(256, pa), Principale(256, pb)});
    EXPECT_EQ(a.ArrondiEleve.Element, c.element) << int(c.a) << " " << int(c.b);
    EXPECT_EQ(a.ArrondiEleve.Superieure, c.superieure);
    EXPECT_EQ(a.ArrondiEleve.Proche, c.proche);
    EXPECT_EQ(a.PanelLimiteEleve.Actif, c.limite);
    EXPECT_EQ(a.ArrondiClasse.Element, 0);  // the class code apart: 0 for both
  }
}

// GrisAutorise follows the merge: it is true for rows that disagree and false again once they
// agree, so the third state is available only while it is needed.
TEST(FicheServiceFusion, CheckBoxesGreyOnlyWhenBothValuesMet) {
  TFaitsLigneFiche facultatif = Principale(), obligatoire = Principale();
  facultatif.Facultatif = true;
  TAffichageFicheService a = Afficher({facultatif, obligatoire});
  EXPECT_EQ(a.CheckBoxFacultatif.Etat, TEtatCoche::Grisee);
  EXPECT_TRUE(a.CheckBoxFacultatif.GrisAutorise);
  a = Afficher({facultatif, facultatif});
  EXPECT_EQ(a.CheckBoxFacultatif.Etat, TEtatCoche::Cochee);
  EXPECT_FALSE(a.CheckBoxFacultatif.GrisAutorise);
  a = Afficher({obligatoire});
  EXPECT_EQ(a.CheckBoxFacultatif.Etat, TEtatCoche::NonCochee);

  // Flags held by a period merge like those held by the row: one row with them and one without
  // give grey boxes, and a single row gives its own values.
  TPeriodeFiche bonus;
  bonus.Bonus = true;
  bonus.SeulementAuDessusDe10 = true;
  a = Afficher({Principale(256, bonus), Principale()});
  EXPECT_EQ(a.CheckBoxBonus.Etat, TEtatCoche::Grisee);
  EXPECT_EQ(a.CheckBoxOptionnel.Etat, TEtatCoche::Grisee);
  a = Afficher({Principale(256, bonus)});
  EXPECT_EQ(a.CheckBoxBonus.Etat, TEtatCoche::Cochee);
  EXPECT_EQ(a.CheckBoxOptionnel.Etat, TEtatCoche::Cochee);
}

// What the sheet shows depends on the kinds of the rows selected.
TEST(FicheServiceAffichage, PanelsByRowKinds) {
  // Three kinds of row are compared: a principal one without sub-services, a principal one
  // averaged from its sub-services, and a sub-service with its own coefficient.
  TFaitsLigneFiche simple = Principale();
  TFaitsLigneFiche avecSousServices = Principale();
  avecSousServices.SousServicesOuLies = true;
  avecSousServices.Periodes[0].MoyenneSousServices = true;
  TFaitsLigneFiche sousService;
  sousService.Principale = false;
  sousService.CoefficientSousServiceApplicable = true;
  sousService.CoefficientSousService = 512;
  TPeriodeFiche p;
  p.MoyenneSousServices = true;
  sousService.Periodes = {p};

  TAffichageFicheService a = Afficher({simple});
  EXPECT_FALSE(a.PanelModeCalcul.Visible);
  EXPECT_TRUE(a.CheckBoxOptionnel.Visible);
  EXPECT_TRUE(a.PanelService.Visible);
  EXPECT_FALSE(a.PanelCoefSousService.Visible);

  a = Afficher({avecSousServices});
  EXPECT_TRUE(a.PanelModeCalcul.Visible);
  EXPECT_TRUE(a.CheckBoxMoyenneSousService.Actif);
  // The two calculation boxes show opposite states of one choice: averaging the sub-services ticks
  // this one and leaves the assignment one unticked.
  EXPECT_EQ(a.CheckBoxMoyenneSousService.Etat, TEtatCoche::Cochee);
  EXPECT_EQ(a.CheckBoxMoyenneDevoir.Etat, TEtatCoche::NonCochee);
  EXPECT_FALSE(a.CheckBoxOptionnel.Visible);
  EXPECT_FALSE(a.PanelPonderer.Visible);  // its average is that of its sub-services

  a = Afficher({sousService});
  EXPECT_TRUE(a.PanelCoefSousService.Visible);
  EXPECT_TRUE(a.PanelCoefficientSousService.Actif);
  EXPECT_EQ(a.TexteCoefficientSousService, "2,00");
  // The tag carries the raw stored coefficient, 512, beside its formatted text 2,00.
  EXPECT_EQ(a.TagCoefficientSousService, 512);
  EXPECT_FALSE(a.CheckBoxMoyenneSousService.Actif);  // no principal row with sub-services
  EXPECT_TRUE(a.PanelArrondir.Visible);  // it averages sub-services

  // Two sub-services with different coefficients.
  TFaitsLigneFiche autre = sousService;
  autre.CoefficientSousService = 768;
  EXPECT_EQ(Afficher({sousService, autre}).TexteCoefficientSousService, "x,xx");
}

// The single sub-service row reads its reference service's optional flag and coefficient.
TEST(FicheServiceAffichage, SingleSubServiceReadsItsReference) {
  TFaitsLigneFiche sousService;
  sousService.Principale = false;
  sousService.Periodes = {TPeriodeFiche{}};
  // The values are positional, so reordering the fields of TReferenceFiche would change what this
  // row means. The 768 is what shows below as 3,00, although the row sets no general coefficient
  // itself.
  sousService.Reference = TReferenceFiche{true, true, false, 768, 0, 0};
  const TAffichageFicheService a = Afficher({sousService});
  EXPECT_EQ(a.CheckBoxFacultatif.Etat, TEtatCoche::Cochee);
  EXPECT_EQ(a.TexteCoefficient, "3,00");
  EXPECT_TRUE(a.PanelService.Visible);
  // A reference row split by class hides the service panel.
  sousService.Reference->NombreClasses = sousService.Reference->NombreServicesRegroupesLies = 2;
  EXPECT_FALSE(Afficher({sousService}).PanelService.Visible);
}

TEST(FicheServiceAffichage, ClosedPeriodsAndStudentsListDisableEditing) {
  TPeriodeFiche close;
  // Closing the period is enough to disable the grades and rounding panels. The service panel and
  // its optional box need the row's DevoirSurPeriodeCloturee as well, which is why the same row is
  // displayed twice.
  close.Cloturee = true;
  TFaitsLigneFiche l = Principale(256, close);
  TAffichageFicheService a = Afficher({l});
  EXPECT_FALSE(a.PanelNotes.Actif);
  EXPECT_FALSE(a.PanelArrondir.Actif);
  EXPECT_TRUE(a.PanelService.Actif);  // no assignment in a closed period
  l.DevoirSurPeriodeCloturee = true;
  a = Afficher({l});
  EXPECT_FALSE(a.PanelService.Actif);
  EXPECT_FALSE(a.CheckBoxFacultatif.Actif);

  // The row here is open and editable, so the disabled panels can come only from ListeEleves in
  // the context. Afficher builds its own context, hence the direct call.
  TContexteFicheService c = Periode(1);
  c.ListeEleves = true;
  a = CalculerAffichageFicheService(FusionnerFicheService({Principale()}), c);
  EXPECT_FALSE(a.PanelNotes.Actif);
  EXPECT_FALSE(a.PanelService.Actif);
}

// Year, dates, none: the panels of a period are hidden.
TEST(FicheServiceAffichage, PeriodKinds) {
  // One merged result serves every kind, since the kind belongs to the context and not to the
  // merge.
  const TFusionFicheService f = FusionnerFicheService({Principale()});
  for (uint8_t genre : {0, 1, 3}) {
    TContexteFicheService c = Periode(1);
    c.GenrePeriode = genre;
    const TAffichageFicheService a = CalculerAffichageFicheService(f, c);
    EXPECT_EQ(a.PanelFicheParametres.Visible, genre == 1) << int(genre);
    EXPECT_EQ(a.PanelLigne3.Visible, genre == 1);
    EXPECT_FALSE(a.PanelLigne1.Visible);
    EXPECT_FALSE(a.PanelService.Visible);
    EXPECT_FALSE(a.PanelNotes.Visible);
    EXPECT_FALSE(a.PanelArrondir.Visible);
  }
  // With no row selected the parameters are hidden even for kind 2.
  EXPECT_FALSE(CalculerAffichageFicheService(f, Periode(0)).PanelFicheParametres.Visible);
  // These kinds drop the period name they are given, along with the title and the white
  // background. Kind 1 keeps its title but shows no name, and kind 2 shows the name.
  for (uint8_t genre : {0, 3}) {
    const TLignePeriodeFiche l = CalculerLignePeriodeFiche(genre, "Trimestre 1");
    EXPECT_FALSE(l.TitreVisible);
    EXPECT_FALSE(l.FondBlanc);
    EXPECT_EQ(l.TextePeriode, "");
  }
  EXPECT_EQ(CalculerLignePeriodeFiche(2, "Trimestre 1").TextePeriode, "Trimestre 1");
  EXPECT_EQ(CalculerLignePeriodeFiche(1, "Trimestre 1").TextePeriode, "");
  EXPECT_TRUE(CalculerLignePeriodeFiche(1, "").TitreVisible);
}

TEST(FicheServiceAnnee, ClassCoefficientsAndAnnualRounding) {
  struct TCas {
    uint8_t genre;
    bool listeClasses;
    std::size_t classes;
    int32_t decoupage;
    bool panel;
    int32_t paires;
    uint32_t premiere;
  };
  // The panel needs kind 1, the class list, exactly one class and a division of 1 or 2. Division 1
  // gives three pairs from place 1, and division 2 gives two pairs from place 4, which puts them
  // after the first three. The last three cases each break one condition and fall back to no pairs
  // and first place 1.
  const TCas cas[] = {{1, true, 1, 1, true, 3, 1},   {1, true, 1, 2, true, 2, 4}, {1, true, 1, 3, false, 0, 1},
                      {1, true, 2, 1, false, 0, 1},  {1, false, 1, 1, false, 0, 1}, {2, true, 1, 1, false, 0, 1}};
  // The loop variable has to stay a reference: the failure messages get the case index from its
  // address, and a copy would not lie inside the array.
  for (const TCas& c : cas) {
    const TPanneauxAnneeFiche p = CalculerPanneauxAnneeFiche(c.genre, c.listeClasses, c.classes, c.decoupage, false, false, 0);
    EXPECT_EQ(p.PanelPeriodeClasse, c.panel) << &c - cas;
    EXPECT_EQ(p.PairesCoefficients, c.paires) << &c - cas;
    EXPECT_EQ(p.PremierePlace, c.premiere) << &c - cas;
  }
  // Annual rounding does not need the class list. The final 3 comes back as ArrondiAnnuel, turning
  // the sixth argument to true disables the boxes, and kind 2 hides the panel altogether.
  TPanneauxAnneeFiche p = CalculerPanneauxAnneeFiche(1, false, 0, 0, true, false, 3);
  EXPECT_TRUE(p.PanelArrondiMoyenneAnnuelle);
  EXPECT_TRUE(p.CasesArrondiActives);
  EXPECT_EQ(p.ArrondiAnnuel, 3);
  p = CalculerPanneauxAnneeFiche(1, false, 0, 0, true, true, 3);
  EXPECT_FALSE(p.CasesArrondiActives);
  EXPECT_FALSE(CalculerPanneauxAnneeFiche(2, false, 0, 0, true, false, 3).PanelArrondiMoyenneAnnuelle);
}

}  // namespace
}  // namespace korvale

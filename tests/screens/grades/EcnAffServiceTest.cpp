#include "screens/grades/EcnAffService.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "domain/grades/KorCoefficient.h"
#include "domain/grades/KorRelationNiveauPeriode.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorServiceOperations.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorNiveau.h"
#include "foundation/system/Registre.h"
#include "platform/BaseRegistre.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/general/EcnPeriode.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/KorRemplissageSelection.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnFicheService.h"
#include "screens/grades/EcnJeuCoefficient.h"
#include "screens/grades/KorAffFicheService.h"
#include "tests/domain/grades/MoyennesDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/entry/LumEdit.h"
#include "ui/messages/VclDialogue.h"

namespace korvale {
namespace {

namespace fs = std::filesystem;

void EcnAffServiceTestInfos(TInfosProduit& i) {
  i.nom = "KORVALE";
  i.majeur = 10;
}

// The messages shown, each answered OK (or yes).
std::vector<std::string> MessagesEcranServices;
int32_t MessageEcranServicesDeTest(bool, const std::string& texte, const std::string&, uint8_t, uint8_t, TControl*,
                                   int32_t, int32_t, int32_t, bool) {
  MessagesEcranServices.push_back(texte);
  return reponseOui;
}

// Class 6A with its maths service (MARTIN) in the classes side list, the first trimester, the
// shared selection window over the base and a settings store of its own; the messages caught.
class EcranServices : public essai::MoyennesDeTest {
 protected:
  void AvantBase() override {
    MoyennesDeTest::AvantBase();
    InitialiserRelationNiveauPeriode();
  }
  void SetUp() override {
    MoyennesDeTest::SetUp();
    InitialiserComposantsUI();
    InstallerConversionsNotesEcrans();
    InitialiserOptionsGenresSelection();
    InitialiserRemplisseursSelection();
    InitialiserParseursSelection();
    CreerFicheSelection();
    ContexteSelection() = {};
    ContexteSelection().Debut = essai::JourScolaire(9, 2);
    ContexteSelection().Fin = essai::JourScolaire(6, 30);
    dossier = fs::temp_directory_path() / ("korvale_ecran_services_" + std::to_string(::getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    registre = std::make_unique<TBaseRegistre>((dossier / "registre").string());
    InitialiserRegistreProduit(EcnAffServiceTestInfos, 20, registre.get());
    GenreListeAnnexe = GenreListeServicesClasses;
    AjouterDansListeNumeros(classe, ListesAnnexes[GenreListeServicesClasses].Selection);
    ancien_ = CrochetAfficherMessage;
    CrochetAfficherMessage = &MessageEcranServicesDeTest;
    largeurAnnexe_ = EtatHoteListeClasses().LargeurAutorisee;
    MessagesEcranServices.clear();
  }
  void TearDown() override {
    CrochetAfficherMessage = ancien_;
    EtatHoteListeClasses().LargeurAutorisee = largeurAnnexe_;
    Application().SetMainForm(nullptr);
    delete FicheServices;
    FicheServices = nullptr;
    delete FicheJeuCoefficient;
    FicheJeuCoefficient = nullptr;
    delete FicheParametresService;
    FicheParametresService = nullptr;
    LibererFichesALiberer();
    RemplisseursSelection = {};
    ParseursSelection = {};
    NombresArticlesSelection = {};
    ContexteSelection() = {};
    if (FicheSelection) LibererFicheMemorisee(FicheSelection);
    DetruireFichesEnAttente();
    DetruireTableSelection();
    LibererListeServices();
    ViderSelectionServices();
    ContexteListeServices = nullptr;
    GenreListeAnnexe = 0;
    ReinitialiserListeNumeros(ListesAnnexes[GenreListeServicesClasses].Selection);
    NouveauService = {};
    LigneCouranteServices = {};
    DecoupagesAffiches.clear();
    ReinitialiserTaillesFenetre();
    ReinitialiserColonnesTriServices();
    LibererRegistreProduit();
    fs::remove_all(dossier);
    DonnerConversionsNotes() = {};
    FinaliserComposantsUI();
    MoyennesDeTest::TearDown();
    EnregistrerFamilleRequetes(0x2F0000, 0, nullptr);
  }

  void Ouvrir() {
    FicheServices = new TFicheAffichageService(&Application());
    FicheServicesAffichee = true;
    FicheServices->Show();
    FicheServices->Actualiser();
    s.processMessages();
  }
  TLumStringList& Liste() const { return *FicheServices->ListeService->Liste(); }
  // The grid column of a column name, the grid row of a service.
  int32_t Colonne(const std::string& nom) const { return Liste().DonnerPositionAffichageColonne(Liste().DonnerNumeroColonne(nom)) - 1; }
  int32_t Rangee(uint32_t s) const {
    for (std::size_t i = 0; i < ListeServicesParDefaut.Lignes.size(); ++i)
      if (ListeServicesParDefaut.Lignes[i].Service == s) return Liste().FixedRows() + int32_t(i);
    ADD_FAILURE() << "service " << s << " not listed";
    return -1;
  }
  TPoint Centre(int32_t col, int32_t row) const {
    const TRect r = Liste().DonnerRectCellule(col, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  // A row of the selection window, clicked or double-clicked.
  static TPoint LigneSelection(TSessionHeadless& x, uint32_t numero) {
    TLumStringList& l = *FicheSelection->ListeSelection->Liste();
    x.advance(600);
    const TRect r = l.DonnerRectCellule(0, LigneDeNumeroSelection(numero) - 1 + l.FixedRows());
    return {r.Left + 5, r.Top + 5};
  }
  static int32_t Volume(uint32_t s) {
    TArticleService a{};
    LireService(s, a);
    return a.VolumeHoraire;
  }
  static void FixerVolume(uint32_t s, int32_t tranches) {
    TableService().SurReference(s, [&] {
      TArticleService a = ServiceCourant();
      a.VolumeHoraire = tranches;
      return ModifierArticleService(a);
    });
  }

  fs::path dossier;
  std::unique_ptr<TBaseRegistre> registre;
  TRoutineAfficherMessage ancien_ = nullptr;
  int32_t largeurAnnexe_ = 0;
  TSessionHeadless s;
};

// The creation row: its subject chosen, the class taken from the side list, its teacher chosen:
// one service is created, and it is the selected row after the refill.
TEST_F(EcranServices, TheCreationRowCreatesTheServiceAndSelectsIt) {
  const uint32_t francais = CreerM("FRANCAIS"), dupont = CreerP("DUPONT");
  ASSERT_NE(dupont, 0u);
  Ouvrir();
  const std::size_t avant = ListeServicesParDefaut.Lignes.size();
  ASSERT_EQ(Liste().FixedRows(), 2);
  s.script("the subject", [&](TSessionHeadless& x) { x.doubleClick(FicheSelection->ListeSelection->Liste(), LigneSelection(x, francais)); });
  s.script("the teacher", [&](TSessionHeadless& x) {
    x.click(FicheSelection->ListeSelection->Liste(), LigneSelection(x, dupont));
    x.click(FicheSelection->BoutonValider);
  });
  s.click(&Liste(), Centre(Colonne("ColServiceMatiere"), 1));
  s.processMessages();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(NouveauService.Matiere, francais);
  EXPECT_EQ(NouveauService.Classe, classe);
  ASSERT_EQ(ListeServicesParDefaut.Lignes.size(), avant + 1);
  ASSERT_TRUE(RechercherService(1, francais, classe, dupont, 0));
  const uint32_t cree = TableService().NumeroCourant();
  EXPECT_EQ(Liste().DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(Liste().DonnerLigneSelectionnee(1), Rangee(cree) - Liste().FixedRows() + 1);
  EXPECT_EQ(LigneCouranteServices.Service, cree);
  EXPECT_TRUE(MessagesEcranServices.empty());
  // The same again: nothing is created and the refusal is told.
  s.script("the subject", [&](TSessionHeadless& x) { x.doubleClick(FicheSelection->ListeSelection->Liste(), LigneSelection(x, francais)); });
  s.script("the teacher", [&](TSessionHeadless& x) {
    x.click(FicheSelection->ListeSelection->Liste(), LigneSelection(x, dupont));
    x.click(FicheSelection->BoutonValider);
  });
  s.click(&Liste(), Centre(Colonne("ColServiceMatiere"), 1));
  s.processMessages();
  EXPECT_EQ(ListeServicesParDefaut.Lignes.size(), avant + 1);
  EXPECT_EQ(MessagesEcranServices.size(), 1u);
}

// The refusal messages read the base: a sub-service is named as such (the services table's
// position kept), and the whole year selected speaks of several periods.
TEST_F(EcranServices, RefusalsNameASubServiceAndTheWholeYear) {
  const uint32_t sous = DonnerSousServiceNommeDeLaMatiere(service);
  ASSERT_NE(sous, 0u);
  ASSERT_TRUE(LireArticleXi(TableService().Xi(), service));
  const struct {
    uint32_t service;
    const char* debut;
  } services[] = {{service, "Ce service "}, {sous, "Ce sous-service "}};
  for (const auto& c : services) {
    MessagesEcranServices.clear();
    SignalerCoefficientNonSaisissable(int32_t(c.service));
    ASSERT_EQ(MessagesEcranServices.size(), 1u);
    EXPECT_EQ(MessagesEcranServices[0].rfind(c.debut, 0), 0u) << MessagesEcranServices[0];
    EXPECT_EQ(TableService().NumeroCourant(), service);
  }
  const struct {
    uint8_t genre;
    uint32_t periode;
    const char* debut;
  } selections[] = {{1, 0, "Au moins une des p"}, {2, 1, "La p"}};
  for (const auto& c : selections) {
    SelectionnerPeriode(c.genre, c.periode);
    MessagesEcranServices.clear();
    SignalerCoefficientSousServiceNonEditable();
    ASSERT_EQ(MessagesEcranServices.size(), 1u);
    EXPECT_EQ(MessagesEcranServices[0].rfind(c.debut, 0), 0u) << MessagesEcranServices[0];
  }
}

// One row selected is the current row; a second one (Ctrl) clears it and disables the detail;
// a co-taught row offers to change its co-teachers; the title counts principal rows.
TEST_F(EcranServices, SelectionDrivesTheCurrentRowAndTheButtons) {
  const uint32_t dupont = CreerP("DUPONT"), francais = CreerM("FRANCAIS");
  const uint32_t second = Service(francais, dupont, classe, 0);
  ASSERT_NE(second, 0u);
  TableService().SurReference(service, [&] { return ModifierCoEnseignantsService(prof, {dupont}); });
  Ouvrir();
  EXPECT_EQ(FicheServices->PanelTitre->Caption().substr(0, 3), " 2 ");
  s.click(&Liste(), Centre(Colonne("ColServiceEleve"), Rangee(service)));
  EXPECT_EQ(LigneCouranteServices.Service, service);
  EXPECT_EQ(FicheServices->BtnCoEnseignant->Caption(), "Modifier les co-enseignants");
  EXPECT_EQ(FicheServices->ModeCoEnseignant, CoEnseignantModifier);
  EXPECT_EQ(FicheServices->TitreSelectionListeSousServices->Caption(), "1");
  s.click(&Liste(), Centre(Colonne("ColServiceEleve"), Rangee(second)), mbLeft, ssCtrl);
  EXPECT_EQ(Liste().DonnerNombreLignesSelectionnees(), 2);
  EXPECT_EQ(LigneCouranteServices.Service, 0u);
  EXPECT_FALSE(FicheServices->BtnDetail->Enabled());
  EXPECT_FALSE(FicheServices->BtnCoEnseignant->Enabled());
  EXPECT_EQ(FicheServices->TitreSelectionListeSousServices->Caption(), "2");
}

// The create button puts the subject's own sub-service under the selected service, selected after
// the refill; the co-teacher button makes the service co-taught by the teachers ticked.
TEST_F(EcranServices, ButtonsCreateASubServiceAndAddCoTeachers) {
  const uint32_t dupont = CreerP("DUPONT");
  ASSERT_NE(dupont, 0u);
  Ouvrir();
  s.click(&Liste(), Centre(Colonne("ColServiceEleve"), Rangee(service)));
  ASSERT_TRUE(FicheServices->BtnCreer->Enabled());
  s.click(FicheServices->BtnCreer);
  s.processMessages();
  EXPECT_EQ(ListeServicesParDefaut.Lignes.size(), 2u);
  ASSERT_EQ(Liste().DonnerNombreLignesSelectionnees(), 1);
  const TLigneService& nouvelle = ListeServicesParDefaut.Lignes[std::size_t(Liste().DonnerLigneSelectionnee(1) - 1)];
  EXPECT_FALSE(nouvelle.Principale);
  EXPECT_EQ(DonnerServicePere(nouvelle.Service), service);

  s.click(&Liste(), Centre(Colonne("ColServiceEleve"), Rangee(service)));
  ASSERT_EQ(FicheServices->ModeCoEnseignant, CoEnseignantAjouter);
  ASSERT_TRUE(FicheServices->BtnCoEnseignant->Enabled());
  s.script("the co-teacher", [&](TSessionHeadless& x) {
    x.click(FicheSelection->ListeSelection->Liste(), LigneSelection(x, dupont));
    x.click(FicheSelection->BoutonValider);
  });
  s.click(FicheServices->BtnCoEnseignant);
  s.processMessages();
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_TRUE(EstServiceCoEnseigne(service));
  EXPECT_TRUE(EstProfesseurDuService(dupont, service));
  EXPECT_TRUE(EstProfesseurDuService(prof, service));
}

// Nothing selected in the side list: a read-only list asking for a class; a class selected again
// brings the creation row back.
TEST_F(EcranServices, NothingSelectedMakesTheListReadOnly) {
  ReinitialiserListeNumeros(ListesAnnexes[GenreListeServicesClasses].Selection);
  Ouvrir();
  EXPECT_EQ(FicheServices->PanelTitre->Caption(), " S\xC3\xA9lectionnez une classe");
  EXPECT_EQ(Liste().FixedRows(), 1);
  EXPECT_EQ(Liste().LumOptions() & (AvecCreation | AvecModification | AvecSuppression), 0);
  AjouterDansListeNumeros(classe, ListesAnnexes[GenreListeServicesClasses].Selection);
  ActualiserListeServices();
  EXPECT_EQ(Liste().FixedRows(), 2);
  EXPECT_NE(Liste().LumOptions() & AvecCreation, 0);
  EXPECT_EQ(FicheServices->PanelTitre->Caption(), " 1 service de notation de la classe 6A");
}

// A sort cursor put on another column is remembered for the side list and orders the rows.
TEST_F(EcranServices, TheSortCursorIsRememberedAndSorts) {
  const uint32_t allemand = CreerM("ALLEMAND"), zola = CreerP("ZOLA"), abel = CreerP("ABEL");
  ASSERT_NE(Service(allemand, zola, classe, 0), 0u);
  const uint32_t parAbel = Service(CreerM("ZOOLOGIE"), abel, classe, 0);
  ASSERT_NE(parAbel, 0u);
  Ouvrir();
  EXPECT_NE(ListeServicesParDefaut.Lignes.front().Service, parAbel);  // by subject: ALLEMAND first
  FicheServices->ListeService->DefinirColonneTri(1, "ColServiceProfesseur");
  FicheServices->ListeService->SurTrierColonnes(FicheServices->ListeService, TriChange1);
  EXPECT_EQ(ColonnesTri1Services[GenreListeServicesClasses], "ColServiceProfesseur");
  EXPECT_EQ(FicheServices->ListeService->DonnerColonneTri(1), "ColServiceProfesseur");
  EXPECT_EQ(ListeServicesParDefaut.Lignes.front().Service, parAbel);
}

// An hourly volume that falls on no slot of the grid (two per hour) is refused and the stored
// one kept; a whole number of slots is written; no time clears it.
TEST_F(EcranServices, HourlyVolumeIsTypedAsADuration) {
  ParametresBase().GrilleHoraire.PlacesParHeure = 2;
  FixerVolume(service, 4);
  Ouvrir();
  const TPoint cellule = Centre(Colonne("ColServiceVolumeHoraire"), Rangee(service));
  auto taper = [&](const std::string& texte) {
    s.script("duree " + texte, [texte](TSessionHeadless& x) {
      auto* champ = dynamic_cast<TChampsSaisieDuree*>(Screen().FocusedWindow());
      ASSERT_NE(champ, nullptr);
      champ->SetText(texte);
      x.key(VK_RETURN);
    });
    s.doubleClick(&Liste(), cellule);
    s.processMessages();
    EXPECT_EQ(s.pendingScripts(), 0u) << texte;
  };
  taper("1h20");
  EXPECT_EQ(Volume(service), 4);
  EXPECT_EQ(MessagesEcranServices.size(), 1u);
  taper("1h30");
  EXPECT_EQ(Volume(service), 3);
  taper("0h00");
  EXPECT_EQ(Volume(service), 0);
  EXPECT_EQ(MessagesEcranServices.size(), 1u);
}

// Without a period selected, each additional period of the levels has its column, shown only
// while a row has a coefficient for it.
TEST_F(EcranServices, PeriodColumnsShowForTheirCoefficients) {
  const uint32_t troisieme = DonnerReferenceNiveauDeNom("3EME");
  const uint32_t c3 = CreerC("3A", troisieme);
  service = Service(maths, prof, c3, 0);
  ASSERT_NE(service, 0u);
  ReinitialiserListeNumeros(ListesAnnexes[GenreListeServicesClasses].Selection);
  AjouterDansListeNumeros(c3, ListesAnnexes[GenreListeServicesClasses].Selection);
  const uint32_t bac = PeriodeLibre("EXAMEN 1"), brevet = PeriodeLibre("EXAMEN 2");
  ASSERT_NE(bac, 0u);
  ASSERT_NE(brevet, 0u);
  ASSERT_TRUE(CreerRelationNiveauPeriode(bac, troisieme));
  ASSERT_TRUE(CreerRelationNiveauPeriode(brevet, troisieme));
  SelectionnerPeriode(0, 0);
  Ouvrir();
  const std::string cBac = NomColonnePeriodeServices(bac), cBrevet = NomColonnePeriodeServices(brevet);
  ASSERT_GE(Liste().DonnerNumeroColonne(cBac), 0);
  ASSERT_GE(Liste().DonnerNumeroColonne(cBrevet), 0);
  const bool avecCoefficient = ColonnePeriodeServicesVisible(ListeServicesParDefaut.Lignes, ListeServicesParDefaut.Coefficients, bac);
  EXPECT_EQ(Liste().EstColonneVisibleParNom(cBac), avecCoefficient);
  FixerCoefficientDuService(service, 0, bac, 512);
  FicheServices->Actualiser();
  EXPECT_TRUE(Liste().EstColonneVisibleParNom(cBac));
  EXPECT_EQ(Liste().EstColonneVisibleParNom(cBrevet),
            ColonnePeriodeServicesVisible(ListeServicesParDefaut.Lignes, ListeServicesParDefaut.Coefficients, brevet));
}

// The general coefficient is typed in its cell and recorded for the period: the stored value
// comes selected and the keys replace it, each case starting from the previous one's result; a
// value past 99 is refused with the range message and writes nothing. A class with coefficient
// sets opens their window on the row instead.
TEST_F(EcranServices, GeneralCoefficientOrTheSetsWindow) {
  Ouvrir();
  const TPoint cellule = Centre(Colonne("ColServiceCoefficientGeneral"), Rangee(service));
  struct Cas {
    const char* touches;
    uint16_t apres;
    bool refusee = false;
  } cas[] = {
      {"2", 512}, {"2,5", 2 * 256 + 50}, {"0.75", 75}, {"99,5", 75, true}, {"12", 12 * 256},
  };
  uint16_t avant = DonnerCoefficientDuService(service, 0, 1);
  for (const Cas& c : cas) {
    const std::string nom = std::string("\"") + c.touches + "\" over " + std::to_string(avant);
    std::string texte, selection;
    s.script(nom, [&](TSessionHeadless& x) {
      texte = ChampSaisieNoteCourant()->Text();
      selection = ChampSaisieNoteCourant()->SelText();
      x.typeText(c.touches);
      x.key(VK_RETURN);
    });
    MessagesEcranServices.clear();
    s.doubleClick(&Liste(), cellule);
    s.processMessages();
    EXPECT_EQ(s.pendingScripts(), 0u) << nom;
    EXPECT_FALSE(texte.empty()) << nom;
    EXPECT_EQ(selection, texte) << nom;
    EXPECT_EQ(DonnerCoefficientDuService(service, 0, 1), c.apres) << nom;
    ASSERT_EQ(MessagesEcranServices.size(), c.refusee ? 1u : 0u) << nom;
    if (c.refusee) {
      EXPECT_NE(MessagesEcranServices[0].find("99,00"), std::string::npos) << MessagesEcranServices[0];
    }
    FicheServices->Actualiser();
    avant = c.apres;
  }

  ASSERT_NE(Jeu(classe, "LATINISTES", 1), 0u);
  bool vue = false;
  s.script("the sets window", [&](TSessionHeadless& x) {
    ASSERT_NE(FicheJeuCoefficient, nullptr);
    EXPECT_EQ(FicheJeuCoefficient->ListeJeu->DonnerNombreColonnes(), 2);
    ASSERT_NE(LigneServiceCourante(), nullptr);
    EXPECT_EQ(LigneServiceCourante()->Service, service);
    vue = true;
    x.click(FicheJeuCoefficient->BoutonFermer);
  });
  s.doubleClick(&Liste(), Centre(Colonne("ColServiceCoefficientGeneral"), Rangee(service)));
  s.processMessages();
  EXPECT_TRUE(vue);
  EXPECT_EQ(s.pendingScripts(), 0u);
}

// Shown in a host's panel, the screen's area moves there and the list refreshes; closed, the
// area comes back to the form, which waits for its release, and refreshes do nothing.
TEST_F(EcranServices, ShownInAHostPanelAndGivenBack) {
  TForm* hote = new TForm(&Application());
  hote->SetBounds(0, 0, 1000, 600);
  TPanel* zone = new TPanel(hote);
  zone->SetParent(hote);
  zone->SetAlign(alClient);
  hote->Show();
  AfficherEcranServices(zone);
  ASSERT_NE(FicheServices, nullptr);
  EXPECT_TRUE(FicheServicesAffichee);
  EXPECT_EQ(FicheServices->PanelService->Parent(), zone);
  EXPECT_EQ(ContexteListeServices, &ListeServicesParDefaut);
  EXPECT_EQ(ListeServicesParDefaut.Lignes.size(), 1u);
  EXPECT_EQ(FicheServices->PanelService->Width(), zone->ClientWidth());
  EXPECT_EQ(CrochetsEcrans().ActualiserListeServices.Unite(), "EcnAffService");
  FermerEcranServices();
  EXPECT_FALSE(CrochetsEcrans().ActualiserListeServices);
  EXPECT_FALSE(FicheServicesAffichee);
  EXPECT_EQ(FicheServices->PanelService->Parent(), FicheServices);
  EXPECT_FALSE(PanneauPeriodeAffiche);
  const uint32_t francais = CreerM("FRANCAIS");
  ASSERT_NE(Service(francais, prof, classe, 0), 0u);
  ActualiserListeServices();
  EXPECT_EQ(ListeServicesParDefaut.Lignes.size(), 1u);
  LibererFichesALiberer();
  EXPECT_EQ(FicheServices, nullptr);
  delete hote;
}

// The designed state: the class's services with the parameters sheet docked under them.
TEST_F(EcranServices, DesignedStateWithTheDockedSheet) {
  EcrireParametresServiceVisibles(true);
  EcrireModeFicheDetache(false);
  ClasseLargeurFenetre = ClasseHauteurFenetre = 4;
  const uint32_t francais = CreerM("FRANCAIS"), dupont = CreerP("DUPONT");
  ASSERT_NE(Service(francais, dupont, classe, 0), 0u);
  FixerVolume(service, 3);
  Ouvrir();
  // As the program's main window, the buttons' captions are fitted to their width.
  Application().SetMainForm(FicheServices);
  FicheServices->Actualiser();
  s.click(&Liste(), Centre(Colonne("ColServiceEleve"), Rangee(service)));
  s.processMessages();
  ASSERT_NE(PanelFicheServiceAAccueillir(), nullptr);
  EXPECT_EQ(PanelFicheServiceAAccueillir()->Parent(), FicheServices->PanelOptions);
  EXPECT_TRUE(FicheServices->PanelOptions->Visible());
  VerifierImageReference(s, *FicheServices, "liste_services_ecran");
}

// ---------------------------------------------------------------- the coefficient sets window

class FenetreJeux : public EcranServices {
 protected:
  void SetUp() override {
    EcranServices::SetUp();
    ContexteListeServices = &ListeServicesParDefaut;
    RemplirListeServices(GenreListeServicesClasses, {classe}, false, 0);
  }
  // The window on the 6A maths row, shown modally while `action` runs, then closed.
  void Ouvrir(const std::function<void(TFicheJeuCoefficient&, TSessionHeadless&)>& action) {
    LireArticleXi(TableClasse().Xi(), classe);
    for (std::size_t i = 0; i < ListeServicesParDefaut.Lignes.size(); ++i)
      if (ListeServicesParDefaut.Lignes[i].Service == service) PositionnerLigneService(i + 1);
    s.script("the window", [action](TSessionHeadless& x) {
      action(*FicheJeuCoefficient, x);
      x.click(FicheJeuCoefficient->BoutonFermer);
    });
    EXPECT_EQ(AfficherJeuxCoefficients(), mrOk);
    EXPECT_EQ(s.pendingScripts(), 0u);
  }
  // Types `texte` in the entry of column `n`'s cell.
  static void Saisir(TFicheJeuCoefficient& f, TSessionHeadless& x, int32_t n, const std::string& texte) {
    x.script("coefficient", [texte](TSessionHeadless& y) {
      // The stored coefficient comes selected: the keys typed replace it.
      EXPECT_FALSE(ChampSaisieNoteCourant()->Text().empty());
      EXPECT_EQ(ChampSaisieNoteCourant()->SelText(), ChampSaisieNoteCourant()->Text());
      y.typeText(texte);
      y.key(VK_RETURN);
    });
    const TRect r = f.ListeJeu->DonnerRectCellule(n, 1);
    x.doubleClick(f.ListeJeu, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    x.processMessages();
  }
  static uint32_t NombreCoefficients() { return TableCoefficient().Nombre(); }
};

TEST_F(FenetreJeux, OneSetGivesTwoWideColumns) {
  ASSERT_NE(Jeu(classe, "LATINISTES", 1), 0u);
  Ouvrir([](TFicheJeuCoefficient& f, TSessionHeadless& x) {
    ASSERT_EQ(f.ListeJeu->DonnerNombreColonnes(), 2);
    EXPECT_EQ(f.ListeJeu->DonnerLargeurColonneParNom("0"), 165);
    EXPECT_EQ(f.ListeJeu->DonnerLargeurColonneParNom("1"), 165);
    // The list as wide and high as its columns and rows, 30 pixels in; the button under its
    // right edge; the window around them.
    EXPECT_EQ(f.ListeJeu->Width(), f.ListeJeu->TailleContenu(10000, 10000).X);
    EXPECT_EQ(f.ListeJeu->Height(), f.ListeJeu->TailleContenu(10000, 10000).Y);
    EXPECT_EQ(f.ListeJeu->BarresVisibles(), ssNone);
    EXPECT_EQ(f.ListeJeu->Left(), 30);
    // Outer edges in the window's client coordinates.
    const auto coin = [&f](const TWinControl& c) {
      const TPoint p = f.ScreenToClient(c.ClientToScreen({0, 0})), bord = c.ClientOffset();
      return TPoint{p.X - bord.X, p.Y - bord.Y};
    };
    const TPoint liste = coin(*f.ListeJeu), bouton = coin(*f.BoutonFermer);
    EXPECT_EQ(bouton.X + f.BoutonFermer->Width(), liste.X + f.ListeJeu->Width());
    EXPECT_GE(bouton.Y, liste.Y + f.ListeJeu->Height());
    EXPECT_LE(bouton.Y + f.BoutonFermer->Height(), f.ClientHeight());
    EXPECT_EQ(f.DonnerLibelleJeuColonne(1), "LATINISTES");
    VerifierImageReference(x, f, "jeux_coefficients");
  });
}

TEST_F(FenetreJeux, SixSetsScrollInANarrowList) {
  for (const char* libelle : {"A", "B", "C", "D", "E", "F"}) ASSERT_NE(Jeu(classe, libelle, 1), 0u);
  Ouvrir([](TFicheJeuCoefficient& f, TSessionHeadless&) {
    ASSERT_EQ(f.ListeJeu->DonnerNombreColonnes(), 7);
    EXPECT_EQ(f.ListeJeu->DonnerLargeurColonneParNom("6"), 70);
    // Cut to the window's width with its bar, its one row whole, the button under it.
    EXPECT_EQ(f.ListeJeu->BarresVisibles(), ssHorizontal);
    EXPECT_EQ(f.ListeJeu->Left() + f.ListeJeu->Width(), f.ClientWidth() - 30);
    EXPECT_EQ(f.ListeJeu->Height(), f.ListeJeu->TailleContenu(f.ListeJeu->Width(), 1000).Y);
    const TPoint bouton = f.ScreenToClient(f.BoutonFermer->ClientToScreen({0, 0}));
    EXPECT_GE(bouton.Y, f.ListeJeu->Top() + f.ListeJeu->Height());
    EXPECT_LE(bouton.Y + f.BoutonFermer->Height(), f.ClientHeight());
    // Set n is the n-th of the class's sets in label order.
    EXPECT_EQ(f.DonnerLibelleJeuColonne(4), "D");
    EXPECT_EQ(f.DonnerLibelleJeuColonne(7), "");
  });
}

// A trimester reads and writes under period 1 with the standard title; an additional period
// under its own number with its label.
TEST_F(FenetreJeux, TheSetsPeriodFollowsTheSelection) {
  const uint32_t jeu = Jeu(classe, "LATINISTES", 1);
  ASSERT_NE(jeu, 0u);
  SelectionnerPeriode(2, 2);
  Ouvrir([](TFicheJeuCoefficient& f, TSessionHeadless& x) {
    EXPECT_EQ(PeriodeJeux, 1u);
    EXPECT_EQ(f.DonnerLibelleJeuColonne(0), "Standard");
    Saisir(f, x, 1, "2");
  });
  EXPECT_EQ(DonnerCoefficientDuService(service, jeu, 1), 512);
  const uint32_t bac = PeriodeLibre("EXAMEN 1");
  ASSERT_GT(bac, 6u);
  const uint32_t jeuBac = Jeu(classe, "OPTION", bac);
  ASSERT_NE(jeuBac, 0u);
  SelectionnerPeriode(4, bac);
  Ouvrir([bac](TFicheJeuCoefficient& f, TSessionHeadless& x) {
    EXPECT_EQ(PeriodeJeux, bac);
    EXPECT_EQ(f.DonnerLibelleJeuColonne(0), "EXAMEN 1");
    EXPECT_EQ(f.DonnerLibelleJeuColonne(1), "OPTION");
    Saisir(f, x, 1, "3");
  });
  EXPECT_EQ(DonnerCoefficientDuService(service, jeuBac, bac), 768);
  EXPECT_EQ(DonnerCoefficientDuService(service, jeu, 1), 512);
}

// 1.00 removes a set's record and creates none where there was none.
TEST_F(FenetreJeux, OneRemovesTheRecordAndCreatesNone) {
  const uint32_t a = Jeu(classe, "A", 1), b = Jeu(classe, "B", 1);
  ASSERT_NE(b, 0u);
  FixerCoefficientDuService(service, a, 1, 512);
  const uint32_t avant = NombreCoefficients();
  Ouvrir([&](TFicheJeuCoefficient& f, TSessionHeadless& x) {
    Saisir(f, x, 1, "1");
    EXPECT_EQ(NombreCoefficients(), avant - 1);
    EXPECT_EQ(DonnerCoefficientDuService(service, a, 1), 256);
    Saisir(f, x, 2, "1");
    EXPECT_EQ(NombreCoefficients(), avant - 1);
  });
}

// A row without students: either column says the coefficient cannot be entered, and nothing is
// written.
TEST_F(FenetreJeux, ARowWithoutClassesCannotBeEntered) {
  ASSERT_NE(Jeu(classe, "A", 1), 0u);
  const uint32_t avant = NombreCoefficients();
  Ouvrir([](TFicheJeuCoefficient& f, TSessionHeadless& x) {
    LigneServiceCourante()->NombreClasses = 0;
    for (int32_t colonne : {0, 1}) {
      MessagesEcranServices.clear();
      const TRect r = f.ListeJeu->DonnerRectCellule(colonne, 1);
      x.doubleClick(f.ListeJeu, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
      x.processMessages();
      ASSERT_EQ(MessagesEcranServices.size(), 1u) << colonne;
      EXPECT_NE(MessagesEcranServices[0].find("Son coefficient ne peut pas"), std::string::npos);
    }
  });
  EXPECT_EQ(NombreCoefficients(), avant);
}

}  // namespace
}  // namespace korvale

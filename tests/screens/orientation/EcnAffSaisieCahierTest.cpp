#include "screens/orientation/EcnAffSaisieCahier.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "domain/orientation/homework/KorCategorieCahierDeTexte.h"
#include "domain/orientation/homework/KorContenuDeCours.h"
#include "domain/orientation/homework/KorDocumentJoint.h"
#include "domain/orientation/homework/KorLienDocumentJoint.h"
#include "domain/orientation/homework/KorTravailAFaire.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationCoursProfesseur.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/BCFile.h"
#include "foundation/values/Octets.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/AffichageMessage.h"
#include "screens/InitialisationEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistreEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/orientation/EcnCategorieCahier.h"
#include "tests/domain/orientation/OrientationDeTest.h"
#include "tests/screens/attendance/GrilleAbsenceDeTest.h"
#include "tests/screens/general/HoteEcransDeTest.h"
#include "tests/screens/general/ListeSelectionDeTest.h"
#include "tests/ui/ChoixCombo.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/Menus.h"
#include "toolkit/ui/Orthographe.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/grids/Blocs.h"
#include "ui/grids/DonneesGrilleZoom.h"
#include "ui/grids/GrilleZoom.h"
#include "ui/grids/JourneeCours.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

struct THorlogeCahier : IHorlogeMurale {
  TDateTime maintenant = 0;
  TDateTime Maintenant() const override { return maintenant; }
};

// The school year from Monday 31/08/2026, weeks from Monday, Monday to Friday worked, eight places
// of an hour a day from 08:00. Teacher DUPONT teaches 6A English on Mondays at 09:00 (place 1) and
// mathematics on Tuesdays at 10:00 (weekly place 10), both over weeks 1 to 10. The screen is opened
// through its entry of the screens' registry, DUPONT selected in the teachers' list, on week 2;
// the calendar's clock stands on Sunday 6/09/2026 (before week 2).
class EcranCahierDeTextes : public essai::OrientationDeTest, public essai::SessionListeSelectionDeTest {
 protected:
  void SetUp() override {
    OrientationDeTest::SetUp();
    TParametresBase& p = ParametresBase();
    p.PremierJourSemaine = 2;
    p.DebutAnneeScolaire = EncoderDate(2026, 8, 31);
    p.FinAnneeScolaire = EncoderDate(2027, 7, 4);
    CalculerDebutPremiereSemaine();
    for (int32_t jour = 0; jour < 7; ++jour) {
      p.JoursOuvres[jour] = jour < 5;
      p.DemiJourneesOuvrees[2 * jour] = p.DemiJourneesOuvrees[2 * jour + 1] = jour < 5;
    }
    essai::DefinirGrilleHoraireDeTest(60, 8, 4, 5);
    horloge.maintenant = EncoderDate(2026, 9, 6) + 0.5;
    DefinirHorlogeCalendrier(&horloge);
    TDroitsAdministration droits;
    droits.AccesCahierDeTexte = 1;
    droits.SaisieCahierDeTexte = 1;
    ModifierDroitsSession(droits);
    ASSERT_TRUE(CreerClasse("6A"));
    classe = TableClasse().NumeroCourant();
    ASSERT_TRUE(CreerMatiere("ANGLAIS", "ANG", 0, false, 0));
    anglais = TableMatiere().NumeroCourant();
    ASSERT_TRUE(CreerMatiere("MATHEMATIQUES", "MATH", 0, false, 0));
    maths = TableMatiere().NumeroCourant();
    ASSERT_TRUE(CreerProfesseur("DUPONT", "Marc"));
    dupont = TableProfesseur().NumeroCourant();
    coursAnglais = Cours(anglais, 1);
    coursMaths = Cours(maths, 8 + 2);
    ASSERT_TRUE(coursAnglais && coursMaths);
    ModeSaisieCahierProfesseur = 0;
    AffichageCahierParMatiere = 0;
    CoursSelectionneGrilleZoom() = 0;
    // The session, the components and the message box that keeps the messages.
    OuvrirSessionListeSelection();
    InitialiserEcrans();
    // The main window of 1000 x 700: width class 4.
    hote = std::make_unique<THoteEcransEssai>();
    hote->Largeur = 1000;
    hote->Hauteur = 700;
    AdapterTaillesALaFenetre(true);
  }
  void TearDown() override {
    if (fenetre) EcranEnregistre("CahierDeTextes")->Fermer();
    LibererFichesALiberer();
    fenetre.reset();
    hote.reset();
    ReinitialiserTaillesFenetre();
    TerminerEcrans();
    FermerSessionListeSelection();
    ReinitialiserListeNumeros(ListesAnnexes[2].Selection);
    CoursSelectionneGrilleZoom() = 0;
    ModifierProfesseurConnecte(0);
    SuivreDroitsUtilisateurConnecte();
    DefinirHorlogeCalendrier(nullptr);
    OrientationDeTest::TearDown();
  }
  // A course of 6A taught by DUPONT at a weekly place, one place long, weeks 1 to 10.
  uint32_t Cours(uint32_t matiere, uint32_t place) {
    TArticleCours a{};
    a.Classe = classe;
    a.Matiere = matiere;
    a.Place = place;
    a.Duree = 1;
    a.Alternance = 2;
    for (int32_t s = 1; s <= 10; ++s) a.Domaine.Ajouter(s);
    if (!CreerCours(a)) return 0;
    const uint32_t cours = TableCours().NumeroCourant();
    return AjouterProfesseursACours({dupont}) ? cours : 0;
  }
  static TypeDomaineHebdomadaire Semaine(int32_t s) {
    TypeDomaineHebdomadaire d;
    d.Ajouter(s);
    return d;
  }
  static uint32_t Contenu(uint32_t cours, int32_t semaine, const std::string& titre) {
    return CreerContenuDeCours(titre, cours, Semaine(semaine)) ? TableContenuDeCours().NumeroCourant() : 0;
  }
  static uint32_t Document(const std::string& libelle, uint8_t nature) {
    const std::string adresse = nature == NDJ_Fichier ? "C:\\" + libelle + ".pdf" : "http://" + libelle;
    return CreerDocumentJoint(0, adresse, libelle, "", 3, 0, nature) ? TableDocumentJoint().NumeroCourant() : 0;
  }
  static void Lier(uint32_t document, uint32_t travail, uint32_t contenu) {
    ASSERT_TRUE(CreerLienDocumentJoint(TableDocumentJoint().DonnerIdent(document),
                                       travail ? TableTravailAFaire().DonnerIdent(travail) : 0,
                                       TableContenuDeCours().DonnerIdent(contenu)));
  }
  static uint32_t Travail(uint32_t contenu, const std::string& texte, uint8_t genre, TDateTime date) {
    return CreerTravailAFaire(texte, genre, contenu, date) ? TableTravailAFaire().NumeroCourant() : 0;
  }

  // The screen of DUPONT's week grid on week `semaine`, in a window of 1000 x 640.
  TFicheAffSaisieCahier& Ouvrir(int32_t semaine = 2) {
    ReinitialiserListeNumeros(ListesAnnexes[2].Selection);
    AjouterEnFinDeListeNumeros(dupont, ListesAnnexes[2].Selection);
    const TEcranEnregistre* e = EcranEnregistre("CahierDeTextes");
    EXPECT_NE(e, nullptr);
    EXPECT_EQ(e->Onglet, 2);
    EXPECT_EQ(e->ListeAnnexe, 2);
    fenetre = std::make_unique<TForm>(&Application());
    fenetre->SetBounds(0, 0, 1000, 640);
    fenetre->SetColor(clWhite);
    fenetre->Show();
    e->Afficher(fenetre.get());
    e->Actualiser();
    TFicheAffSaisieCahier& f = *FicheAffSaisieCahier;
    f.DefinirDomaineCahier(Semaine(semaine));
    session->processMessages();
    return f;
  }
  // A click on the block of course `cours` in the week grid.
  void CliquerCours(TFicheAffSaisieCahier& f, uint32_t cours) {
    TBloc* bloc = nullptr;
    for (int32_t i = 0; i < f.FGrille->NombreJours() && !bloc; ++i) {
      TBloc* b = ParcourirBlocs(f.FGrille->Jour(i)->Blocs(), [cours](TBloc* x) { return x->RangCours(cours) >= 1; });
      if (b && b->RangCours(cours) >= 1) bloc = b;
    }
    ASSERT_NE(bloc, nullptr) << "no block of course " << cours;
    session->click(bloc->Shape(), {bloc->Shape()->Width() / 2, bloc->Shape()->Height() / 2});
    session->processMessages();
  }

  // The content of course `cours` in week `semaine` (0: none) and its description.
  static uint32_t ContenuSemaine(uint32_t cours, int32_t semaine) {
    return RechercherContenuDeCours(cours, Semaine(semaine)) ? TableContenuDeCours().NumeroCourant() : 0;
  }
  static std::string Description(uint32_t contenu) {
    std::string texte;
    TableContenuDeCours().SurReference(contenu, [&texte] { return texte = DonnerTexteContenuDeCours(), true; });
    return texte;
  }
  // Opens the homework list's menu on row `ligne` and chooses `item`.
  void ChoisirDansMenuTAF(TFicheAffSaisieCahier& f, int32_t ligne, const std::string& item) {
    const int32_t y = f.ListeTAF->DonnerHauteurLigne(0) + 2 +
                      [&] {
                        int32_t h = 0;
                        for (int32_t i = 1; i < ligne; ++i) h += f.ListeTAF->DonnerHauteurLigne(i) + f.ListeTAF->ListLineWidth();
                        return h;
                      }() +
                      4;
    session->click(f.ListeTAF, {60, y}, mbRight);
    session->processMessages();
    ASSERT_TRUE(f.PopupCreationElementTAF->IsOpen()) << "row " << ligne;
    session->chooseMenuItem(item);
    session->processMessages();
  }
  // The homework entry window answered: the text typed over the one shown, the date set, Valider.
  void RepondreTravail(const std::string& texte, TDateTime date = 0) {
    session->script("travail", [texte, date](TSessionHeadless& x) {
      if (date > 0) x.find<TDateTimePicker>("SaisieDateTAF").SetDate(date);
      x.click(&x.find("SaisieTexteTAF"));
      x.key('A', ssCtrl);
      x.key(VK_DELETE);
      x.typeText(texte);
      x.click(&x.find("BtnValiderTAF"));
    });
  }
  // The one-line entry window answered with `texte`.
  void RepondreSaisie(const std::string& texte) {
    session->script("saisie", [texte](TSessionHeadless& x) {
      x.click(&x.find("Saisie"));
      x.key('A', ssCtrl);
      x.key(VK_DELETE);
      x.typeText(texte);
      x.click(&x.find("OK"));
    });
  }

  THorlogeCahier horloge;
  std::unique_ptr<TForm> fenetre;
  std::unique_ptr<THoteEcransEssai> hote;
  uint32_t classe = 0, anglais = 0, maths = 0, dupont = 0, coursAnglais = 0, coursMaths = 0;
};

// A click on a course block selects the course and shows it; a course without content shows its
// caption line, empty fields, the two title rows and an unchecked, disabled publication box.
TEST_F(EcranCahierDeTextes, AClickOnACourseShowsItWithoutContent) {
  TFicheAffSaisieCahier& f = Ouvrir();
  EXPECT_TRUE(SaisieCahierAffichee);
  EXPECT_EQ(f.PanelTitreCahier->Font().Color, clRed) << "no course yet";
  CliquerCours(f, coursAnglais);
  EXPECT_EQ(CoursCahier, coursAnglais);
  EXPECT_EQ(f.FDateCours, EncoderDate(2026, 9, 7));
  EXPECT_EQ(f.PanelTitreCahier->Caption(), "  lundi 7 septembre 2026 - 6A - ANGLAIS");
  EXPECT_EQ(f.PanelTitreCahier->Font().Color, clBlack);
  EXPECT_EQ(f.FContenu, 0u);
  EXPECT_EQ(f.EditTitre->Caption(), "");
  EXPECT_EQ(f.CBCategorie->ItemIndex(), -1);
  EXPECT_EQ(f.MemoContenu->Text(), "");
  EXPECT_EQ(f.ListePieceJointe->Caption(), "");
  ASSERT_EQ(TableLignesTAF.size(), 2u);
  EXPECT_EQ(TableLignesTAF[0].Titre, 1);
  EXPECT_EQ(TableLignesTAF[0].Genre, 1);
  EXPECT_EQ(TableLignesTAF[1].Genre, 2);
  EXPECT_FALSE(f.CBPublie->Checked());
  EXPECT_FALSE(f.CBPublie->Enabled());
  EXPECT_FALSE(f.PanelExplicationPublie->Visible());
  EXPECT_TRUE(f.GroupBoxCDT->Enabled()) << "the supervisor may enter";
}

// The same course selected again refreshes nothing; another course and back refreshes twice.
TEST_F(EcranCahierDeTextes, TheSameCourseTwiceRefreshesOnce) {
  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  EXPECT_EQ(f.EditTitre->Caption(), "");
  ASSERT_NE(Contenu(coursAnglais, 2, "Present perfect"), 0u);
  CliquerCours(f, coursAnglais);
  EXPECT_EQ(f.EditTitre->Caption(), "") << "the course shown again is not read again";
  CliquerCours(f, coursMaths);
  EXPECT_EQ(CoursCahier, coursMaths);
  EXPECT_EQ(f.EditTitre->Caption(), "");
  CliquerCours(f, coursAnglais);
  EXPECT_EQ(f.EditTitre->Caption(), "Present perfect");
  EXPECT_NE(f.FContenu, 0u);
}

// An empty content is deleted on display by a user who may modify the course; a teacher who only
// consults sees it empty and it stays.
TEST_F(EcranCahierDeTextes, AnEmptyContentIsDeletedOnlyWhenModifiable) {
  const uint32_t vide = Contenu(coursAnglais, 2, "");
  ASSERT_NE(vide, 0u);
  ModifierProfesseurConnecte(dupont);
  ModeSaisieCahierProfesseur = 0;
  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  EXPECT_FALSE(f.Modifiable());
  EXPECT_TRUE(TableContenuDeCours().Existe(vide)) << "consultation deletes nothing";
  EXPECT_EQ(f.FContenu, vide);
  EXPECT_EQ(f.EditTitre->Caption(), "");
  EXPECT_FALSE(f.GroupBoxCDT->Enabled());

  ModifierProfesseurConnecte(0);
  CliquerCours(f, coursMaths);
  CliquerCours(f, coursAnglais);
  EXPECT_TRUE(f.Modifiable());
  EXPECT_FALSE(TableContenuDeCours().Existe(vide));
  EXPECT_EQ(f.FContenu, 0u);
  EXPECT_FALSE(RechercherContenuDeCours(coursAnglais, Semaine(2)));
}

// Publication: forced or not, a course already over shows the box checked and disabled; before
// its end the box shows the flag and may be changed, which writes the flag.
TEST_F(EcranCahierDeTextes, ACourseAlreadyOverShowsPublishedAndDisabled) {
  const uint32_t contenu = Contenu(coursAnglais, 2, "Present perfect");
  ASSERT_NE(contenu, 0u);
  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  EXPECT_FALSE(f.CBPublie->Checked());
  EXPECT_TRUE(f.CBPublie->Enabled());
  EXPECT_TRUE(f.PanelExplicationPublie->Visible());
  session->click(f.CBPublie, {5, 8});
  session->processMessages();
  EXPECT_EQ(CopieArticle<TArticleContenuDeCours>(TableContenuDeCours(), contenu).Publie, 1);

  // Monday 7/09 after 10:00, the course's end.
  horloge.maintenant = EncoderDate(2026, 9, 7) + 10.5 / 24;
  ASSERT_TRUE(TableContenuDeCours().SurReference(contenu, [] { return ModifierPublieContenuDeCoursCourant(0); }));
  CliquerCours(f, coursMaths);
  CliquerCours(f, coursAnglais);
  EXPECT_TRUE(f.CBPublie->Checked());
  EXPECT_FALSE(f.CBPublie->Enabled());
  EXPECT_FALSE(f.PanelExplicationPublie->Visible());
}

// The navigation: the hints name the next and previous occurrences; "cours suivant" moves to the
// next week's occurrence; the last week disables it with the hint that there is none.
TEST_F(EcranCahierDeTextes, TheNextButtonMovesToTheNextOccurrence) {
  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  EXPECT_EQ(f.FDateCoursSuivant, EncoderDate(2026, 9, 14));
  EXPECT_EQ(f.FDateCoursPrecedent, EncoderDate(2026, 8, 31));
  EXPECT_EQ(f.BtnSuivant->Hint, "Cours suivant de 6A : le 14/09/2026");
  EXPECT_EQ(f.BtnPrecedent->Hint, "Cours pr\xC3\xA9" "c\xC3\xA9" "dent de 6A : le 31/08/2026");
  EXPECT_TRUE(f.BtnSuivant->Enabled());
  session->click(f.BtnSuivant, {10, 10});
  session->processMessages();
  EXPECT_EQ(TMethodesDomaine::DonnerPremiereSemaine(f.FDomaine), 3);
  EXPECT_EQ(CoursCahier, coursAnglais);
  EXPECT_EQ(f.FDateCours, EncoderDate(2026, 9, 14));
  EXPECT_EQ(f.PanelTitreCahier->Caption(), "  lundi 14 septembre 2026 - 6A - ANGLAIS");

  // By subject, the hint names the subject.
  AffichageCahierParMatiere = 1;
  f.DefinirDomaineCahier(Semaine(10));
  EXPECT_FALSE(f.BtnSuivant->Enabled());
  EXPECT_EQ(f.BtnSuivant->Hint, "Pas de cours suivant");
  EXPECT_EQ(f.BtnPrecedent->Hint, "Dernier cours d' ANGLAIS : le 26/10/2026");
  EXPECT_EQ(f.PanelTitreCahier->Caption(), "  lundi 2 novembre 2026 - 6A - ANGLAIS - DUPONT");
  f.DefinirDomaineCahier(Semaine(1));
  EXPECT_FALSE(f.BtnPrecedent->Enabled());
  EXPECT_EQ(f.BtnPrecedent->Hint, "Pas de cours pr\xC3\xA9" "c\xC3\xA9" "dent");
  AffichageCahierParMatiere = 0;
}

// The content with its category, description, a file and a web site attached, and its homework:
// a kind-1 homework of one line with three files and one site takes three lines, rows come by
// kind then due date. The picture of the designed state.
TEST_F(EcranCahierDeTextes, ACourseWithContentHomeworkAndAFile) {
  const uint32_t contenu = Contenu(coursAnglais, 2, "Le present perfect");
  ASSERT_NE(contenu, 0u);
  ASSERT_TRUE(TableContenuDeCours().SurReference(contenu, [] {
    return ModifierCategorieContenuDeCoursCourant(DonnerNumeroCategorie(TableCategorieCahierDeTexte().Numeros(2)[2])) &&
           ModifierTexteContenuDeCoursCourant(AffecterTexteLong(0, "Formation et emplois du present perfect.\r\n"
                                                                   "Exemples \xE0 l'oral."));
  }));
  const uint32_t fiche = Document("fiche-verbes", NDJ_Fichier);
  ASSERT_NE(fiche, 0u);
  Lier(fiche, 0, contenu);
  const uint32_t t1 = Travail(contenu, "Apprendre la liste des verbes irr\xE9guliers", 1, EncoderDate(2026, 9, 14));
  const uint32_t t2 = Travail(contenu, "Exercice 4 page 32", 1, EncoderDate(2026, 9, 10));
  const uint32_t t3 = Travail(contenu, "Lire le texte", 2, EncoderDate(2026, 9, 9));
  ASSERT_TRUE(t1 && t2 && t3);
  for (const char* d : {"verbes-1", "verbes-2", "verbes-3"}) {
    const uint32_t doc = Document(d, NDJ_Fichier);
    ASSERT_NE(doc, 0u);
    Lier(doc, t1, contenu);
  }
  const uint32_t site = Document("dictionnaire.fr", NDJ_URL);
  ASSERT_NE(site, 0u);
  Lier(site, t1, contenu);

  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  EXPECT_EQ(f.EditTitre->Caption(), "Le present perfect");
  EXPECT_EQ(f.CBCategorie->ItemIndex(), 3);
  EXPECT_EQ(f.MemoContenu->Text(), "Formation et emplois du present perfect.\r\nExemples \xC3\xA0 l'oral.");
  EXPECT_FALSE(f.BtnSaveContenu->Enabled());
  EXPECT_EQ(f.ListePieceJointe->Caption(), "fiche-verbes");
  ASSERT_EQ(TableDocumentsContenu.size(), 1u);
  EXPECT_EQ(TableDocumentsContenu[0].Document, fiche);
  // Rows: kind 1's title, its homework by due date, kind 2's title, its homework.
  ASSERT_EQ(TableLignesTAF.size(), 5u);
  EXPECT_EQ(TableLignesTAF[0].Titre, 1);
  EXPECT_EQ(TableLignesTAF[1].TravailAFaire, t2);
  EXPECT_EQ(TableLignesTAF[2].TravailAFaire, t1);
  EXPECT_EQ(TableLignesTAF[3].Titre, 1);
  EXPECT_EQ(TableLignesTAF[3].Genre, 2);
  EXPECT_EQ(TableLignesTAF[4].TravailAFaire, t3);
  EXPECT_EQ(TableLignesTAF[2].Fichiers.size(), 3u);
  EXPECT_EQ(TableLignesTAF[2].Sites.size(), 1u);
  EXPECT_EQ(TableLignesTAF[2].NombreLignes, 3);
  EXPECT_EQ(TableLignesTAF[1].NombreLignes, 1);
  const int32_t pas = f.ListeTAF->DefaultRowHeight() + f.ListeTAF->ListLineWidth();
  EXPECT_EQ(f.ListeTAF->DonnerHauteurLigne(3), 3 * pas);
  EXPECT_TRUE(f.btnChargeTravClass->Enabled() == false) << "no homework due on 7/09";
  VerifierImageReference(*session, *fenetre, "saisie_cahier_contenu");
}

// The description typed in the memo is stored by the save button (the content created for the
// shown week), then by Ctrl+S; all its text deleted and saved, the content left empty goes.
TEST_F(EcranCahierDeTextes, TheDescriptionTypedIsStoredAndDeletedWithItsText) {
  const uint32_t textes = TableTexteLong().Nombre();
  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  EXPECT_FALSE(f.BtnSaveContenu->Enabled()) << "nothing pending after a refresh";
  session->click(f.MemoContenu);
  session->typeText("Lecture du texte");
  EXPECT_TRUE(f.BtnSaveContenu->Enabled());
  EXPECT_EQ(ContenuSemaine(coursAnglais, 2), 0u) << "nothing written before the save";
  session->click(f.BtnSaveContenu);
  session->processMessages();
  const uint32_t contenu = ContenuSemaine(coursAnglais, 2);
  ASSERT_NE(contenu, 0u);
  EXPECT_EQ(f.FContenu, contenu);
  EXPECT_EQ(Description(contenu), "Lecture du texte");
  EXPECT_FALSE(f.BtnSaveContenu->Enabled());
  EXPECT_EQ(ContenuSemaine(coursAnglais, 3), 0u) << "the shown week only";

  session->click(f.MemoContenu);
  session->key(VK_END, ssCtrl);
  session->typeText(" et questions");
  session->key('S', ssCtrl);
  session->processMessages();
  EXPECT_EQ(Description(contenu), "Lecture du texte et questions");
  EXPECT_FALSE(f.BtnSaveContenu->Enabled());

  session->click(f.MemoContenu);
  session->key('A', ssCtrl);
  session->key(VK_DELETE);
  EXPECT_EQ(f.MemoContenu->Text(), "");
  session->click(f.BtnSaveContenu);
  session->processMessages();
  EXPECT_FALSE(TableContenuDeCours().Existe(contenu)) << "an empty content is not kept";
  EXPECT_EQ(f.FContenu, 0u);
  EXPECT_EQ(TableTexteLong().Nombre(), textes) << "the description's text went with it";
  EXPECT_TRUE(messages.empty());
}

// A description typed and not saved is not lost when the user moves on: another course, the next
// occurrence's week or hiding the screen stores it on the course it was typed for first.
TEST_F(EcranCahierDeTextes, ADescriptionNotSavedIsStoredBeforeTheScreenMovesOn) {
  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  session->click(f.MemoContenu);
  session->typeText("Lecture");
  CliquerCours(f, coursMaths);
  EXPECT_EQ(Description(ContenuSemaine(coursAnglais, 2)), "Lecture") << "another course";
  EXPECT_EQ(ContenuSemaine(coursMaths, 2), 0u);
  EXPECT_FALSE(f.BtnSaveContenu->Enabled());

  CliquerCours(f, coursAnglais);
  EXPECT_EQ(f.MemoContenu->Text(), "Lecture");
  session->click(f.MemoContenu);
  session->key(VK_END, ssCtrl);
  session->typeText(" suivie");
  session->click(f.BtnSuivant, {10, 10});
  session->processMessages();
  EXPECT_EQ(Description(ContenuSemaine(coursAnglais, 2)), "Lecture suivie") << "the next week";
  EXPECT_EQ(ContenuSemaine(coursAnglais, 3), 0u);

  session->click(f.MemoContenu);
  session->typeText("Dictee");
  MasquerSaisieCahier();
  EXPECT_EQ(Description(ContenuSemaine(coursAnglais, 3)), "Dictee") << "hiding the screen";
  EXPECT_TRUE(messages.empty());
}

// A teacher who consults another's homework book types nothing and stores nothing.
TEST_F(EcranCahierDeTextes, ATeacherWhoConsultsEntersNothing) {
  const uint32_t contenu = Contenu(coursAnglais, 2, "Present perfect");
  ASSERT_NE(contenu, 0u);
  ModifierProfesseurConnecte(dupont);
  ModeSaisieCahierProfesseur = 0;
  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  EXPECT_TRUE(f.MemoContenu->ReadOnly);
  session->click(f.MemoContenu);
  session->typeText("ajout");
  EXPECT_EQ(f.MemoContenu->Text(), "");
  f.BtnSaveContenuClick(f.BtnSaveContenu);
  f.EditTitreClick(f.EditTitre);
  EXPECT_EQ(Description(contenu), "");
  EXPECT_EQ(CopieArticle<TArticleContenuDeCours>(TableContenuDeCours(), contenu).Titre.Lire(), "Present perfect");
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// The title typed after a click on it, the category chosen in the combo or created from the
// button beside it: each written on the content (created when the course had none).
TEST_F(EcranCahierDeTextes, TheTitleAndTheCategoryAreWrittenOnTheContent) {
  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  RepondreSaisie("Le pr\xC3\xA9sent simple");
  session->click(f.EditTitre);
  session->processMessages();
  const uint32_t contenu = ContenuSemaine(coursAnglais, 2);
  ASSERT_NE(contenu, 0u);
  EXPECT_EQ(CopieArticle<TArticleContenuDeCours>(TableContenuDeCours(), contenu).Titre.Lire(), "Le pr\xE9sent simple");
  EXPECT_EQ(f.EditTitre->Caption(), "Le pr\xC3\xA9sent simple");

  const std::vector<uint32_t> categories = TableCategorieCahierDeTexte().Numeros(2);
  ASSERT_GE(categories.size(), 3u);
  essai::ChoisirDansCombo(*session, *f.CBCategorie, 2);
  session->processMessages();
  EXPECT_EQ(CopieArticle<TArticleContenuDeCours>(TableContenuDeCours(), contenu).Categorie, categories[1]);
  EXPECT_EQ(f.CBCategorie->ItemIndex(), 2);

  // The categories' editor: a category typed on its creation row, then validated (it is the one
  // selected); a label the list holds, whatever its case, refused with a message.
  essai::SaisirListeSelection(*session, "doublon", 0, 1, "devoir");
  essai::SaisirListeSelection(*session, "nouvelle", 0, 1, "  Oral ");
  session->script("valider", [](TSessionHeadless& x) { x.click("BtnValider"); });
  session->click(f.BtnCategorieCDT);
  session->processMessages();
  EXPECT_EQ(messages.size(), 1u);
  ASSERT_TRUE(RechercherCategorieParLibelle("Oral"));
  const uint32_t oral = TableCategorieCahierDeTexte().NumeroCourant();
  EXPECT_EQ(CopieArticle<TArticleContenuDeCours>(TableContenuDeCours(), contenu).Categorie, oral);
  EXPECT_EQ(f.CBCategorie->Items()[f.CBCategorie->ItemIndex()], "Oral");

  // The title cleared and no category: the content left empty goes.
  essai::ChoisirDansCombo(*session, *f.CBCategorie, 0);
  RepondreSaisie("");
  session->click(f.EditTitre);
  session->processMessages();
  EXPECT_FALSE(TableContenuDeCours().Existe(contenu));
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// The categories' labels: created trimmed, refused when another category holds them whatever
// their case, a category renamed in another case of its own label, an empty label changing nothing.
TEST_F(EcranCahierDeTextes, ACategoryLabelIsRefusedWhenAnotherHoldsIt) {
  uint32_t courante = 0;
  const struct {
    bool creation;
    const char* texte;
    TIssueEdition issue;
  } cas[] = {{true, "  Oral  ", TIssueEdition::Fait},   {true, "ORAL", TIssueEdition::Refuse},
             {true, "   ", TIssueEdition::Rien},        {false, "oral", TIssueEdition::Fait},
             {false, "devoir", TIssueEdition::Refuse},  {false, "", TIssueEdition::Rien}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.texte);
    const uint32_t avant = courante;
    EXPECT_EQ(EnregistrerLibelleCategorieCahier(c.creation, c.texte, courante).Issue, c.issue);
    if (!(c.creation && c.issue == TIssueEdition::Fait)) {
      EXPECT_EQ(courante, avant);
    }
  }
  EXPECT_EQ(DonnerLibelleCategorie(courante), "oral");
  EXPECT_TRUE(RechercherCategorieParLibelle("Devoir")) << "the refused rename left the other one";
}

// The homework list's menu: a homework added under the clicked kind for the next occurrence,
// the same one again refused with a message, modified, then deleted after the question.
TEST_F(EcranCahierDeTextes, HomeworkIsAddedModifiedAndDeletedFromTheListMenu) {
  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  RepondreTravail("Exercice 3 page 20");
  ChoisirDansMenuTAF(f, 1, "Ajouter un travail \xC3\xA0 faire");
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0]);
  const uint32_t contenu = ContenuSemaine(coursAnglais, 2);
  ASSERT_NE(contenu, 0u);
  ASSERT_EQ(NombreTravauxAFaireDuContenuDeCours(contenu), 1u);
  ASSERT_EQ(TableLignesTAF.size(), 3u);
  const uint32_t travail = TableLignesTAF[1].TravailAFaire;
  TArticleTravailAFaire t = CopieArticle<TArticleTravailAFaire>(TableTravailAFaire(), travail);
  EXPECT_EQ(t.Texte.Lire(), "Exercice 3 page 20");
  EXPECT_EQ(t.Genre, 1);
  EXPECT_EQ(t.Date, EncoderDate(2026, 9, 14)) << "due for the next occurrence";

  // Under the second title row: the other kind, the date chosen.
  RepondreTravail("Lire le texte", EncoderDate(2026, 9, 10));
  ChoisirDansMenuTAF(f, 3, "Ajouter un autre travail");
  ASSERT_EQ(TableLignesTAF.size(), 4u);
  EXPECT_EQ(TableLignesTAF[3].Genre, 2);
  EXPECT_EQ(TableLignesTAF[3].Date, JourEcheanceTAF(EncoderDate(2026, 9, 10)));

  // The same text for the same day: refused, said, nothing added.
  RepondreTravail("Exercice 3 page 20", EncoderDate(2026, 9, 14));
  ChoisirDansMenuTAF(f, 1, "Ajouter un travail \xC3\xA0 faire");
  EXPECT_EQ(NombreTravauxAFaireDuContenuDeCours(contenu), 2u);
  ASSERT_EQ(messages.size(), 1u);

  RepondreTravail("Exercice 4 page 21", EncoderDate(2026, 9, 11));
  ChoisirDansMenuTAF(f, 2, "Modifier ce travail");
  t = CopieArticle<TArticleTravailAFaire>(TableTravailAFaire(), travail);
  EXPECT_EQ(t.Texte.Lire(), "Exercice 4 page 21");
  EXPECT_EQ(t.Date, EncoderDate(2026, 9, 11));

  reponse = 7;  // No
  ChoisirDansMenuTAF(f, 2, "Supprimer ce travail");
  EXPECT_TRUE(TableTravailAFaire().Existe(travail));
  reponse = reponseOui;
  ChoisirDansMenuTAF(f, 2, "Supprimer ce travail");
  EXPECT_FALSE(TableTravailAFaire().Existe(travail));
  EXPECT_EQ(TableLignesTAF.size(), 3u);
  EXPECT_EQ(session->pendingScripts(), 0u);
}

// A file chosen in the file window is copied into the base's documents under its name and
// attached to the content; a file above the limit is refused; a web address is typed.
TEST_F(EcranCahierDeTextes, AFileChosenIsCopiedAndAttachedAndASiteTyped) {
  const std::filesystem::path dossier = std::filesystem::temp_directory_path() / ("korvale-cahier-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dossier / "choix");
  DefinirRacineDocumentsJoints((dossier / "base").string());
  const std::string fichier = (dossier / "choix" / "verbes.pdf").string();
  ASSERT_TRUE(TFile::EcrireEntier(fichier, "%PDF", 4, nullptr));
  // DUPONT's rights profile allows files of 1 kilobyte.
  ASSERT_TRUE(TableProfesseur().SurReference(dupont, [] { return ModifierAutorisationDuProfesseur(2); }));
  TArticleAutorisationProfesseur profil{};
  ASSERT_TRUE(TAutorisationProfesseur::Lire(2, profil));
  octets_le::EcrireU32(profil.Bloc1 + 44, 1);
  ASSERT_TRUE(TableAutorisationProfesseur().SurReference(2, [&] { return ModifierAutorisationProfesseur(profil); }));
  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  EXPECT_TRUE(f.BtnPieceJointe->Enabled());
  EXPECT_EQ(f.FTailleMaxDocuments, 1) << "DUPONT's profile: files of 1 kilobyte";
  const auto choisir = [this](const std::string& chemin) {
    session->script("fichier", [chemin](TSessionHeadless& x) {
      x.find<TEdit>("NomFichier").SetText(chemin);
      x.click(&x.find("OK"));
    });
  };
  choisir(fichier);
  session->click(f.BtnPieceJointe);
  session->processMessages();
  const uint32_t contenu = ContenuSemaine(coursAnglais, 2);
  ASSERT_NE(contenu, 0u);
  ASSERT_EQ(TableDocumentsContenu.size(), 1u);
  const TArticleDocumentJoint d = CopieArticle<TArticleDocumentJoint>(TableDocumentJoint(), TableDocumentsContenu[0].Document);
  EXPECT_EQ(d.Nature, NDJ_Fichier);
  EXPECT_EQ(d.LibellePublie.Lire(), "verbes");
  EXPECT_EQ(uint32_t{d.Professeur}, dupont);
  std::string copie;
  ASSERT_TRUE(TFile::LireContenu(DonnerCheminDocumentJoint(d, true), copie));
  EXPECT_EQ(copie, "%PDF");
  EXPECT_EQ(f.ListePieceJointe->Caption(), "verbes");

  // Above the limit (in kilobytes): refused, said, nothing attached.
  const std::string gros = (dossier / "choix" / "gros.bin").string();
  const std::string octets(size_t(f.FTailleMaxDocuments) * 1024 + 1, 'x');
  ASSERT_TRUE(TFile::EcrireEntier(gros, octets.data(), octets.size(), nullptr));
  choisir(gros);
  session->click(f.BtnPieceJointe);
  session->processMessages();
  EXPECT_EQ(TableDocumentsContenu.size(), 1u);
  EXPECT_EQ(messages.size(), 1u);

  RepondreSaisie("https://dictionnaire.exemple.fr");
  session->click(f.BtnSiteInternet);
  session->processMessages();
  EXPECT_EQ(f.ListeSiteInternet->Caption(), "https://dictionnaire.exemple.fr");
  EXPECT_EQ(NombreDocumentsURLDuContenuDeCours(contenu), 1u);
  EXPECT_EQ(session->pendingScripts(), 0u);
  DefinirRacineDocumentsJoints("");
  std::filesystem::remove_all(dossier);
}

// The class's workload: the homework of 6A due on the course's day, every subject; another
// class's is not listed. The course's particulars name its hours.
TEST_F(EcranCahierDeTextes, TheClassWorkloadAndTheCoursesParticulars) {
  const uint32_t maths2 = Contenu(coursMaths, 1, "Fractions");
  const uint32_t anglais1 = Contenu(coursAnglais, 1, "Verbes");
  ASSERT_TRUE(maths2 && anglais1);
  // Due on the day, whatever the hour the date holds.
  ASSERT_NE(Travail(maths2, "Exercices 1 et 2", 1, EncoderDate(2026, 9, 7) + 0.4), 0u);
  ASSERT_NE(Travail(anglais1, "Apprendre les verbes", 1, EncoderDate(2026, 9, 7)), 0u);
  ASSERT_NE(Travail(anglais1, "Pour plus tard", 1, EncoderDate(2026, 9, 8)), 0u);
  ASSERT_TRUE(CreerClasse("6B"));
  TArticleCours autre{};
  autre.Classe = TableClasse().NumeroCourant();
  autre.Matiere = maths;
  autre.Place = 3;
  autre.Duree = 1;
  autre.Alternance = 2;
  autre.Domaine.Ajouter(1);
  ASSERT_TRUE(CreerCours(autre));
  const uint32_t contenuAutre = Contenu(TableCours().NumeroCourant(), 1, "Autre classe");
  ASSERT_NE(Travail(contenuAutre, "Pas pour 6A", 1, EncoderDate(2026, 9, 7)), 0u);
  EXPECT_EQ(DonnerTravauxClassePourDate(coursAnglais, EncoderDate(2026, 9, 7)),
            (std::vector<std::string>{"ANGLAIS : Apprendre les verbes", "MATHEMATIQUES : Exercices 1 et 2"}));
  EXPECT_TRUE(DonnerTravauxClassePourDate(0, EncoderDate(2026, 9, 7)).empty());
  EXPECT_TRUE(DonnerTravauxClassePourDate(coursAnglais, 0).empty());

  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  ASSERT_TRUE(f.btnChargeTravClass->Enabled());
  session->click(f.btnChargeTravClass);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("- ANGLAIS : Apprendre les verbes\n- MATHEMATIQUES : Exercices 1 et 2"), std::string::npos)
      << messages[0];
  session->click(f.BtnInfosDiverses);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_EQ(messages[1], "lundi 7 septembre 2026 - 6A - ANGLAIS - DUPONT\nDe 09h00 \xE0 10h00");
}

// The teacher combo shows the teacher of the grid; another teacher chosen there shows his grid,
// no course selected.
TEST_F(EcranCahierDeTextes, TheTeacherComboChoosesTheGridShown) {
  ASSERT_TRUE(CreerProfesseur("ARNAUD", "Lise"));
  const uint32_t arnaud = TableProfesseur().NumeroCourant();
  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  ASSERT_EQ(f.CBChoixCombo->Items().Count(), 2);
  EXPECT_EQ(f.CBChoixCombo->Items()[f.CBChoixCombo->ItemIndex()], "DUPONT Marc");
  essai::ChoisirDansCombo(*session, *f.CBChoixCombo, f.CBChoixCombo->Items().IndexOfObject(intptr_t(arnaud)));
  session->processMessages();
  EXPECT_EQ(f.ProfesseurCahier(), arnaud);
  EXPECT_EQ(CoursCahier, 0u);
  EXPECT_EQ(f.PanelTitreCahier->Font().Color, clRed);
}

// The tab's button follows the access right, which holds only on a base with courses.
TEST_F(EcranCahierDeTextes, TheHomeworkBookNeedsABaseWithCourses) {
  EXPECT_TRUE(AvecDroitAccesCahierDeTextes());
  EXPECT_TRUE(AvecDroitSaisieCahierDeTextes());
  SupprimerCoursDeReference(coursAnglais);
  EXPECT_TRUE(AvecDroitAccesCahierDeTextes()) << "one course is enough";
  SupprimerCoursDeReference(coursMaths);
  EXPECT_FALSE(AvecDroitAccesCahierDeTextes());
  EXPECT_FALSE(AvecDroitSaisieCahierDeTextes());
}

// The work tables go with the screen.
TEST_F(EcranCahierDeTextes, TheWorkTablesAreFreedWithTheScreen) {
  ASSERT_NE(Contenu(coursAnglais, 2, "Present perfect"), 0u);
  TFicheAffSaisieCahier& f = Ouvrir();
  CliquerCours(f, coursAnglais);
  EXPECT_EQ(TableLignesTAF.size(), 2u);
  EcranEnregistre("CahierDeTextes")->Fermer();
  EXPECT_FALSE(SaisieCahierAffichee);
  fenetre.reset();
  LibererFichesALiberer();
  EXPECT_EQ(FicheAffSaisieCahier, nullptr);
  EXPECT_TRUE(TableLignesTAF.empty());
  EXPECT_TRUE(TableDocumentsContenu.empty());
  // A click in another week grid no longer reaches it.
  CoursSelectionneGrilleZoom() = coursMaths;
  ASSERT_TRUE(DonneesGrilleZoom().CoursSelectionneChange);
  DonneesGrilleZoom().CoursSelectionneChange();
  EXPECT_EQ(CoursCahier, coursAnglais);
}

}  // namespace
}  // namespace korvale

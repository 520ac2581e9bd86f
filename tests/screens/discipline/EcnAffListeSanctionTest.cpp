// The sanction rows, the sanction entry panel, the sanction lists, and the SMS to the guardians
// about a punishment or a sanction through the test SMS gateway.
#include "screens/discipline/EcnAffListeSanction.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorCommunication.h"
#include "domain/schoollife/KorDossier.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorObjetDossier.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableOperations.h"
#include "foundation/system/DateHeure.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/text/Traduction.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/FicheLancementSMS.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "netbase/NetXiKor.h"
#include "platform/BaseRegistre.h"
#include "screens/InitialisationEcrans.h"
#include "screens/discipline/EcnAffListePunition.h"
#include "screens/discipline/KorSMSDiscipline.h"
#include "screens/general/EcnChoixDate.h"
#include "screens/general/EcnLstSelection.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/HoteEcrans.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistreEcrans.h"
#include "screens/general/RegistresFiches.h"
#include "screens/general/UtilitairesEcrans.h"
#include "screens/grades/EcnAffPhoto.h"
#include "screens/people/EcnInformationsEleve.h"
#include "tests/domain/schoollife/PunitionsDeTest.h"
#include "tests/messaging/sms/PasserelleDeTest.h"
#include "tests/screens/general/ChoixSelectionDeTest.h"
#include "tests/screens/general/ListeSelectionDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/controls/LumSpeedButton.h"
#include "ui/InitialisationUI.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/lists/LumStringList.h"
#include "users/DroitsSession.h"

namespace korvale {
namespace {

// A fixed Friday of the autumn and the days around it.
constexpr double kVendredi = 46290;

TEST(LignesSanctions, ThePeriodTextFollowsTheNaturesKind) {
  const std::string matin = TraduireCleOuDefaut("KorAffSaisieSanctionMatin", "(matin)");
  const std::string aprem = TraduireCleOuDefaut("KorAffSaisieSanctionAprem", "(apr\xE8s-midi)");
  const struct {
    const char* cas;
    uint8_t genre;
    double debut, fin;
    float duree;
    uint8_t demi;
    std::string texte;
  } cas[] = {
      {"one morning of exclusion", GNS_ExclusionTemporaire, kVendredi, kVendredi, 0.5f, 0, "le 25/09 " + matin},
      {"one afternoon of exclusion", GNS_ExclusionTemporaire, kVendredi, kVendredi, 0.5f, 1, "le 25/09 " + aprem},
      {"a whole day of exclusion", GNS_ExclusionTemporaire, kVendredi, kVendredi, 1, 0, "le 25/09"},
      {"an exclusion from an afternoon", GNS_ExclusionTemporaire, kVendredi, kVendredi + 4, 2.5f, 1,
       "du 25/09 " + aprem + " au 29/09"},
      {"an exclusion without end", GNS_ExclusionTemporaire, kVendredi, 0, 2, 0, ""},
      {"a definitive exclusion", GNS_ExclusionDefinitive, kVendredi, kVendredi + 363, 0, 0, "A partir du 25/09"},
      {"a definitive exclusion without start", GNS_ExclusionDefinitive, 0, 0, 0, 0, ""},
      {"a warning", GNS_Avertissement, 0, 0, 0, 0, ""},
      {"another nature over two days", 4, kVendredi, kVendredi + 1, 2, 0, "du 25/09 au 26/09"},
  };
  for (const auto& c : cas)
    EXPECT_EQ(DonnerTextePeriodeLigneSanction(c.genre, c.debut, c.fin, c.duree, c.demi), c.texte) << c.cas;
}

// Half a unit, then 1 to 15 units; 2.5 is inserted once, at its place, and chosen.
TEST(LignesSanctions, AMissingDurationIsInsertedAmongTheProposedOnes) {
  InitialiserDureesProposees();
  ASSERT_EQ(DureesProposees().size(), 16u);
  EXPECT_EQ(DureesProposees().front(), 1);
  EXPECT_EQ(DureesProposees().back(), 30);
  bool insere = false;
  EXPECT_EQ(InsererDureeProposee(0, &insere), -1);
  EXPECT_EQ(InsererDureeProposee(2, &insere), 2);
  EXPECT_FALSE(insere);
  EXPECT_EQ(InsererDureeProposee(2.5f, &insere), 3);
  EXPECT_TRUE(insere);
  EXPECT_EQ(DureesProposees()[3], 5);
  EXPECT_EQ(InsererDureeProposee(2.5f, &insere), 3);
  EXPECT_FALSE(insere);
  EXPECT_EQ(DureesProposees().size(), 17u);
  InitialiserDureesProposees();
}

TEST(LignesSanctions, WhatThePanelShowsByKindAndDuration) {
  const struct {
    const char* cas;
    uint8_t genre;
    float duree;
    bool periode, duree_, fin, matinApresMidi, joursOuvres, aPartirDu;
  } cas[] = {
      {"a warning", GNS_Avertissement, 0, false, false, false, false, false, false},
      {"a reprimand", GNS_Blame, 0, false, false, false, false, false, false},
      {"a definitive exclusion", GNS_ExclusionDefinitive, 0, true, false, false, false, false, true},
      {"half a day of exclusion", GNS_ExclusionTemporaire, 0.5f, true, true, false, true, false, false},
      {"two days and a half", GNS_ExclusionTemporaire, 2.5f, true, true, true, true, true, false},
      {"an exclusion without duration", GNS_ExclusionTemporaire, 0, true, true, true, false, true, false},
  };
  for (const auto& c : cas) {
    TLigneSanctionAffichee l;
    l.Genre = c.genre;
    l.Duree = c.duree;
    const TDispositionSanction d = DonnerDispositionSanction(l);
    EXPECT_EQ(d.Periode, c.periode) << c.cas;
    EXPECT_EQ(d.Duree, c.duree_) << c.cas;
    EXPECT_EQ(d.FinPeriode && d.Fin, c.fin) << c.cas;
    EXPECT_EQ(d.MatinApresMidi, c.matinApresMidi) << c.cas;
    EXPECT_EQ(d.JoursOuvres, c.joursOuvres) << c.cas;
    EXPECT_EQ(d.APartirDu, c.aPartirDu) << c.cas;
  }
}

// The punishments' base with the sanctions, their natures, the dossiers, the guardians, the
// letter and SMS types and the sent SMS; the screens started by the program's installers, a
// user with the sanction and SMS rights, and a fixed calendar clock.
class ListeSanctions : public essai::PunitionsDeTest {
 protected:
  void InitialiserTables() override {
    crochetsDossier_ = CrochetsDossier();
    crochetsNatures_ = CrochetsNatureSanction();
    essai::PunitionsDeTest::InitialiserTables();
    InitialiserObjetDossier();
    InitialiserDossier();
    InitialiserElementDossier();
    InitialiserSanction();
    InitialiserCommunication();
    InitialiserResponsable();
    InitialiserLettreType();
    InitialiserSMSType();
    InitialiserSMS();
    CreerArticlesParDefautNatureSanction();
  }
  void SetUp() override {
    PunitionsDeTest::SetUp();
    session = std::make_unique<TSessionHeadless>();
    InitialiserComposantsUI();
    InitialiserEcrans();
    DefinirAfficheurMessages(&afficheur);
    DefinirRacineRegistre(dossier / "registre");
    TDroitsAdministration droits{};
    droits.AccesSanction = droits.SaisieSanction = droits.PublipostageSanction = droits.SMSSanction = 1;
    droits.AccesPunition = droits.SaisiePunition = droits.PublipostagePunition = droits.SMSPunition = 1;
    droits.AutoriserSMS = 1;
    ModifierDroitsSession(droits);
    // The school year from 01/09/2026, Monday to Friday worked, and a Friday of its third week.
    TParametresBase& p = ParametresBase();
    p.PremierJourSemaine = 2;
    p.DebutAnneeScolaire = EncoderDate(2026, 9, 1);
    p.FinAnneeScolaire = EncoderDate(2027, 7, 4);
    CalculerDebutPremiereSemaine();
    for (int32_t jour = 0; jour < 7; ++jour) {
      p.JoursOuvres[jour] = jour < 5;
      p.DemiJourneesOuvrees[2 * jour] = p.DemiJourneesOuvrees[2 * jour + 1] = jour < 5;
    }
    vendredi = ParametresBase().DebutAnneeScolaire + 14;
    while (JourDeSemaineIso(vendredi) != 5) ++vendredi;
    horloge.maintenant = vendredi + 10.5;
    ParametresBase().NumeroEtablissement.Ecrire("0750001A");
    classe = Classe("5B");
    dupont = Eleve("DUPONT", classe);
    durand = Eleve("DURAND", classe);
    decideur = Listee(Agent("BERNARD"));
  }
  // A staff member offered in the discipline lists.
  static uint32_t Listee(uint32_t agent) {
    EXPECT_TRUE(TableAgent().SurReference(agent, [] { return ModifierDrapeauAgentCourant(1); }));
    return agent;
  }
  void TearDown() override {
    passerelle.reset();
    for (const char* nom : {"SanctionsEleves", "ListeSanctions", "PunitionsEleves", "ListePunitions"})
      if (const TEcranEnregistre* e = EcranEnregistre(nom); e && ouverts.count(nom)) e->Fermer();
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    ReinitialiserListeNumeros(ListesAnnexes[3].Selection);
    hote.reset();
    LibererFichesALiberer();
    DetruireTableSanctionsAffichees();
    ViderTablePunitionsAffichees();
    TerminerEcrans();
    SuivreDroitsUtilisateurConnecte();
    ParametresBase().NumeroEtablissement.Ecrire("");
    FinaliserComposantsUI();
    session.reset();
    PunitionsDeTest::TearDown();
    for (uint32_t famille : {0x890000u, 0x8D0000u, 0x8E0000u}) EnregistrerFamilleRequetes(famille, 0, nullptr);
    CrochetsDossier() = crochetsDossier_;
    CrochetsNatureSanction() = crochetsNatures_;
  }
  static uint32_t NatureDuGenre(uint8_t genre) {
    uint32_t trouvee = 0;
    ParcourirNaturesSanction([&] {
      if (NatureSanctionCourante().Genre == genre) trouvee = TableNatureSanction().NumeroCourant();
      return trouvee != 0;
    });
    return trouvee;
  }
  // A sanction of the nature of `genre`, decided by the fixture's staff member.
  uint32_t Sanction(uint32_t eleve, uint8_t genre, double date, double debut = 0, double fin = 0, float duree = 0,
                    uint8_t demi = 0) {
    TArticleSanction s;
    InitialiserArticleSanction(s);
    s.NumeroEleve = eleve;
    s.NumeroNatureSanction = NatureDuGenre(genre);
    s.NumeroAgent = decideur;
    s.DateSanction = date;
    s.DateDebut = debut;
    s.DateFin = fin;
    s.DureeSanction = duree;
    s.DemiJourneeDebut = demi;
    if (!CreerSanction(s)) return 0;
    const uint32_t sanction = TableSanction().NumeroCourant();
    // The fixed dates stand as given (a new start moves the end, a definitive exclusion ends a year on).
    TArticleSanction lue = Lire(sanction);
    lue.DateDebut = debut;
    lue.DateFin = fin;
    lue.DureeSanction = duree;
    lue.DemiJourneeDebut = demi;
    TModificationBase m;
    TableSanction().SurReference(sanction, [&] { return TableSanction().ModifierArticle(OctetsArticle(lue)); });
    return sanction;
  }
  static TArticleSanction Lire(uint32_t sanction) { return CopieArticle<TArticleSanction>(TableSanction(), sanction); }
  // A dossier of the student filing `element` of `genre`.
  uint32_t DossierDe(uint32_t eleve, uint8_t genre, uint32_t element) {
    TArticleDossier d;
    InitialiserArticleDossier(d);
    d.NumeroEleve = eleve;
    d.DateDossier = vendredi;
    if (!TableDossier().Creer(OctetsArticle(d))) return 0;
    TArticleElementDossier e{};
    e.NumeroDossier = TableDossier().NumeroCourant();
    e.GenreElement = genre;
    e.NumeroElement = element;
    return TableElementDossier().Creer(OctetsArticle(e)) ? e.NumeroDossier : 0;
  }
  // The student's guardian record whose persons take SMS on these mobiles (empty: no such person).
  void Responsables(uint32_t eleve, const std::string& portable1, const std::string& portable2) {
    TArticleResponsable r;
    InitialiserArticleResponsable(r);
    for (auto [rang, portable] : {std::pair{1, portable1}, std::pair{2, portable2}}) {
      if (portable.empty()) continue;
      TPersonneResponsable& p = PersonneResponsable(r, rang);
      p.Nom.Ecrire(rang == 1 ? "DUPONT" : "MARTIN");
      p.IndicatifPortable.Ecrire("+33");
      p.TelephonePortable.Ecrire(portable);
      p.DestinataireSMS = 1;
    }
    ASSERT_TRUE(CreerResponsable(r));
    const uint32_t responsable = TableResponsable().NumeroCourant();
    ASSERT_TRUE(TableEleve().SurReference(eleve, [responsable] { return ModifierResponsableEleve(responsable, false); }));
  }
  // An SMS type for the guardians, its text naming the student.
  static uint32_t TypeSMS(const char* libelle) {
    if (!RechercherSMSTypeParLibelle(libelle, CST_Responsables)) {
      EXPECT_TRUE(CreerSMSType(libelle, CST_Responsables, 0, std::string(libelle) + " de \xABPr\xE9nom de l'\xE9l\xE8ve\xBB"));
    }
    return TableSMSType().NumeroCourant();
  }
  void DonnerTypeSMS(uint32_t sanction, uint32_t smsType) {
    TArticleSanction s = Lire(sanction);
    s.NumeroSMSType = smsType;
    TModificationBase m;
    TableSanction().SurReference(sanction, [&] { return TableSanction().ModifierArticle(OctetsArticle(s)); });
  }
  // A punishment whose SMS type is `smsType` (a creation takes its nature's).
  static uint32_t PunitionAvecSMS(const TArticlePunition& modele, uint32_t smsType) {
    const uint32_t punition = Punition(modele);
    if (punition == 0) return 0;
    TArticlePunition p = CopiePunition(punition);
    p.NumeroSMSType = smsType;
    TModificationBase m;
    TablePunition().SurReference(punition, [&] { return TablePunition().ModifierArticle(OctetsArticle(p)); });
    return punition;
  }
  static void Selectionner(uint8_t liste, const std::vector<uint32_t>& elements) {
    ReinitialiserListeNumeros(ListesAnnexes[liste].Selection);
    for (uint32_t e : elements) AjouterEnFinDeListeNumeros(e, ListesAnnexes[liste].Selection);
  }
  void OuvrirEcran(const char* nom, uint8_t listeAnnexe) {
    const TEcranEnregistre* e = EcranEnregistre(nom);
    ASSERT_NE(e, nullptr) << nom;
    EXPECT_EQ(e->Onglet, 7);
    EXPECT_EQ(e->ListeAnnexe, listeAnnexe);
    if (!hote) {
      hote = std::make_unique<TForm>(&Application());
      hote->SetBounds(0, 0, 1240, 780);
      hote->Show();
    }
    e->Afficher(hote.get());
    ouverts.insert(nom);
    session->processMessages();
  }
  TFicheAffSaisieSanction& OuvrirEleves(const std::vector<uint32_t>& eleves) {
    Selectionner(5, eleves);
    OuvrirEcran("SanctionsEleves", 5);
    return *FicheAffSaisieSanction;
  }
  TFicheAffSaisieSanction& OuvrirClasses() {
    Selectionner(3, {classe});
    OuvrirEcran("ListeSanctions", 3);
    return *FicheAffListeSanction;
  }
  void CliquerLigne(TLumStringList& l, int32_t ligne, TShiftState s = 0) {
    session->advance(600);
    const TRect r = l.DonnerRectCellule(1, ligne + l.FixedRows() - 1);
    session->click(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}, mbLeft, s);
    session->processMessages();
  }
  size_t SMSRecus() const {
    size_t n = 0;
    for (const auto& r : passerelle->Requetes()) n += r.SMS.size();
    return n;
  }
  void Passerelle(const char* reponses) {
    passerelle = std::make_unique<essai::TPasserelleDeTest>(dossier / "passerelle.log", DonnerBaseRegistre(), reponses);
    ASSERT_TRUE(passerelle->Pret());
  }

  std::unique_ptr<TSessionHeadless> session;
  std::unique_ptr<TForm> hote;
  std::unique_ptr<essai::TPasserelleDeTest> passerelle;
  std::set<std::string> ouverts;
  uint32_t classe = 0, dupont = 0, durand = 0, decideur = 0;
  double vendredi = 0;

 private:
  TCrochetsDossier crochetsDossier_;
  TCrochetsNatureSanction crochetsNatures_;
};

// A student's sanctions from the "Sanctions" screen: the exclusion of two days and a half from a
// Friday to the next Tuesday shows in the docked panel with its inserted duration, its worked days
// and its half-day; the rows read their period texts.
TEST_F(ListeSanctions, AStudentsSanctionsShowTheSelectedOneDocked) {
  const uint32_t matin = Sanction(dupont, GNS_ExclusionTemporaire, vendredi - 7, vendredi - 7, vendredi - 7, 0.5f, 0);
  const uint32_t exclusion =
      Sanction(dupont, GNS_ExclusionTemporaire, vendredi - 1, vendredi, vendredi + 4, 2.5f, 1);
  TFicheAffSaisieSanction& f = OuvrirEleves({dupont});
  TLumStringList& l = *f.ListeSanction->Liste();
  ASSERT_EQ(l.RowCount() - l.FixedRows(), 2);
  EXPECT_EQ(f.LabelTitre->Caption(), "  Sanctions de " + TexteBaseVersEcran(DonnerNomEleveDeReference(dupont, 3)));
  EXPECT_FALSE(l.EstColonneVisibleParNom("ColNomEleve"));
  const auto& lignes = LignesSanctionsAffichees();
  ASSERT_EQ(lignes[size_t(LigneDeSanction(matin))].TextePeriode,
            "le " + TexteJourMoisSanction(vendredi - 7) + " " + TraduireCleOuDefaut("KorAffSaisieSanctionMatin", "(matin)"));
  EXPECT_EQ(lignes[size_t(LigneDeSanction(exclusion))].NomDecideur, DonnerNomAgentFormateDeArticle(decideur, 2, false, false));
  EXPECT_FALSE(f.PanelInterfaceDeSaisie->Visible());

  CliquerLigne(l, LigneDeSanction(exclusion) + 1);
  TFicheSaisieSanction& s = *f.Saisie;
  ASSERT_TRUE(f.PanelInterfaceDeSaisie->Visible());
  ASSERT_TRUE(s.PanelFondSaisie->Visible());
  EXPECT_EQ(s.Ligne.Sanction, exclusion);
  EXPECT_EQ(s.CBDuree->Items().Count(), 17);
  EXPECT_EQ(s.CBDuree->ItemIndex(), 3);
  EXPECT_EQ(s.CBDuree->Text(), "2,5");
  EXPECT_TRUE(s.PanelRBMAM->Visible());
  EXPECT_TRUE(s.RBAprem->Checked());
  EXPECT_TRUE(s.PanelFinPeriode->Visible());
  EXPECT_EQ(s.LabelNombreJoursOuvres->Caption(),
            "(3" + TexteCleVersEcran("EcnSaisieSanctionNombreJours", " jours ouvr\xE9s") + ")");
  EXPECT_EQ(s.CBDecideur->ItemIndex(), 1);
  EXPECT_EQ(s.DTSanctionDebut->Caption(), " " + DateCourteVersTexte(vendredi));
  VerifierImageReference(*session, *hote, "sanctions_eleve_saisie");
  InitialiserDureesProposees();
}

// The panel's fields through real input go to both selected exclusions: the decision's date and
// the end through the calendar (an end before the start refused and said, nothing written), the
// decider, the comment left, the dossiers' publication; the pin floats the panel in its own
// window and docks it back.
TEST_F(ListeSanctions, ThePanelsFieldsGoToEverySelectedSanction) {
  const uint32_t e1 = Sanction(dupont, GNS_ExclusionTemporaire, vendredi - 3, vendredi, vendredi + 3, 2, 0);
  const uint32_t e2 = Sanction(durand, GNS_ExclusionTemporaire, vendredi - 2, vendredi, vendredi + 4, 3, 0);
  const uint32_t d1 = DossierDe(dupont, GED_Sanction, e1), d2 = DossierDe(durand, GED_Sanction, e2);
  ASSERT_NE(d1 * d2, 0u);
  TFicheAffSaisieSanction& f = OuvrirEleves({dupont, durand});
  TLumStringList& l = *f.ListeSanction->Liste();
  CliquerLigne(l, LigneDeSanction(e1) + 1);
  CliquerLigne(l, LigneDeSanction(e2) + 1, ssCtrl);
  TFicheSaisieSanction& s = *f.Saisie;
  ASSERT_TRUE(s.PanelFondSaisie->Visible());
  EXPECT_EQ(s.DTDateDemande->Caption(), " xxx");
  const auto choisir = [&](TCustomPanel* champ, double date) {
    session->script("calendrier", [date](TSessionHeadless& x) {
      x.find<TFicheChoixDate>("FicheChoixDate").Calendrier->SetDate(date);
      x.click("BtnOk");
    });
    session->doubleClick(champ);
    session->processMessages();
    EXPECT_EQ(session->pendingScripts(), 0u);
  };
  const auto lignes = [](uint32_t sanction) { return LignesSanctionsAffichees()[size_t(LigneDeSanction(sanction))]; };

  choisir(s.DTDateDemande, vendredi - 1);
  for (uint32_t e : {e1, e2}) EXPECT_EQ(Lire(e).DateSanction, vendredi - 1);
  EXPECT_EQ(s.DTDateDemande->Caption(), " " + DateCourteVersTexte(vendredi - 1));

  const size_t messages = afficheur.messages.size();
  choisir(s.DTSanctionFin, vendredi - 1);
  EXPECT_EQ(Lire(e1).DateFin, vendredi + 3);
  EXPECT_EQ(Lire(e2).DateFin, vendredi + 4);
  EXPECT_EQ(afficheur.messages.size(), messages + 1);
  choisir(s.DTSanctionFin, vendredi + 6);
  for (uint32_t e : {e1, e2}) EXPECT_EQ(Lire(e).DateFin, vendredi + 6);
  EXPECT_EQ(s.DTSanctionFin->Caption(), " " + DateCourteVersTexte(vendredi + 6));
  EXPECT_EQ(s.LabelNombreJoursOuvres->Caption(),
            "(5" + TexteCleVersEcran("EcnSaisieSanctionNombreJours", " jours ouvr\xE9s") + ")");
  EXPECT_EQ(lignes(e2).TextePeriode, "du " + TexteJourMoisSanction(vendredi) + " au " + TexteJourMoisSanction(vendredi + 6));

  s.CBDecideur->SetFocus();
  session->key(VK_UP);
  session->processMessages();
  for (uint32_t e : {e1, e2}) EXPECT_EQ(Lire(e).NumeroAgent, 0u);
  EXPECT_EQ(lignes(e1).NomDecideur, "");
  session->key(VK_DOWN);
  session->processMessages();
  for (uint32_t e : {e1, e2}) EXPECT_EQ(Lire(e).NumeroAgent, decideur);

  s.EditCommentaire->SetFocus();
  session->typeText("Insolence r\xC3\xA9p\xC3\xA9t\xC3\xA9" "e");
  s.CBDecideur->SetFocus();
  session->processMessages();
  for (uint32_t e : {e1, e2}) EXPECT_EQ(Lire(e).Commentaire.Lire(), "Insolence r\xE9p\xE9t\xE9" "e");
  EXPECT_EQ(lignes(e2).Commentaire, "Insolence r\xE9p\xE9t\xE9" "e");

  ASSERT_TRUE(s.Publication->Visible());
  EXPECT_FALSE(s.Publication->Checked());
  session->click(s.Publication);
  session->processMessages();
  EXPECT_TRUE(DonnerPublicationWebDossier(d1));
  EXPECT_TRUE(DonnerPublicationWebDossier(d2));
  EXPECT_TRUE(s.Publication->Checked());
  VerifierImageReference(*session, *hote, "sanctions_eleves_saisie_commune");

  TControl& epingle = ControleFiche<TControl>(s, "BtnFixerFiche");
  session->click(&epingle);
  session->processMessages();
  EXPECT_EQ(f.ModeAffichage, 2);
  EXPECT_TRUE(s.Visible());
  EXPECT_EQ(s.PanelFondSaisie->Parent(), &s);
  EXPECT_TRUE(ControleFiche<TControl>(s, "PanelBoutonFermer").Visible());
  EXPECT_FALSE(f.PanelInterfaceDeSaisie->Visible());
  EXPECT_EQ(s.CBDecideur->ItemIndex(), 1);
  session->click(&epingle);
  session->processMessages();
  EXPECT_EQ(f.ModeAffichage, 1);
  EXPECT_FALSE(s.Visible());
  EXPECT_TRUE(f.PanelInterfaceDeSaisie->Visible());
  EXPECT_EQ(s.PanelFondSaisie->Parent(), f.ScrollBoxInterfaceDeSaisie);
}

// The templates of the selected sanctions are chosen by a double click on their fields, the letter
// among the sanctions' letters; the reasons window's new reason is offered after it; a sent letter
// leaves its field closed.
TEST_F(ListeSanctions, TheTemplatesAreChosenForEverySelectedSanction) {
  TArticleLettreType modele{};
  modele.Libelle.Ecrire("Convocation");
  modele.Categorie = 9;
  ASSERT_TRUE(CreerLettreType(modele));
  const uint32_t lettre = TableLettreType().NumeroCourant();
  const uint32_t sms = TypeSMS("Blame");
  Responsables(dupont, "0612345678", "");
  Responsables(durand, "0698765432", "");
  const uint32_t b1 = Sanction(dupont, GNS_Blame, vendredi - 2), b2 = Sanction(durand, GNS_Blame, vendredi - 1);
  CreerFicheSelection();
  TFicheAffSaisieSanction& f = OuvrirEleves({dupont, durand});
  TLumStringList& l = *f.ListeSanction->Liste();
  CliquerLigne(l, LigneDeSanction(b1) + 1);
  CliquerLigne(l, LigneDeSanction(b2) + 1, ssCtrl);
  TFicheSaisieSanction& s = *f.Saisie;
  ASSERT_TRUE(s.PanelFondSaisie->Visible());
  ASSERT_TRUE(s.LumPanelCourrierType->Enabled());
  ASSERT_TRUE(s.LumPanelSMSType->Enabled());

  essai::ChoisirDansSelection(*session, lettre);
  session->doubleClick(s.LumPanelCourrierType);
  session->processMessages();
  essai::ChoisirDansSelection(*session, sms);
  session->doubleClick(s.LumPanelSMSType);
  session->processMessages();
  EXPECT_EQ(session->pendingScripts(), 0u);
  for (uint32_t b : {b1, b2}) {
    EXPECT_EQ(Lire(b).NumeroLettreType, lettre);
    EXPECT_EQ(Lire(b).NumeroSMSType, sms);
  }
  EXPECT_EQ(s.LumPanelCourrierType->Caption(), "Convocation");
  EXPECT_EQ(s.LumPanelSMSType->Caption(), "Blame");

  // The reasons window: a reason created there is offered when it closes.
  const int32_t motifs = s.ComboObjet->Items().Count();
  session->script("motifs", [](TSessionHeadless& x) {
    TArticleObjetDossier a{};
    a.Genre = 0;
    a.Nom.Ecrire("Insolence");
    a.Couleur = COULEUR_OBJET_DOSSIER_BLANC;
    EXPECT_TRUE(CreerObjetDossier(a));
    x.click("BtnFermer");
  });
  session->click(&ControleFiche<TControl>(s, "BtnMotif"));
  session->processMessages();
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(s.ComboObjet->Items().Count(), motifs + 1);

  // A sent letter: the field no longer opens the choice.
  TArticleSanction envoyee = Lire(b1);
  envoyee.CourrierEnvoye = 1;
  {
    TModificationBase m;
    TableSanction().SurReference(b1, [&] { return TableSanction().ModifierArticle(OctetsArticle(envoyee)); });
  }
  f.RafraichirLignesSanctions({b1, b2});
  EXPECT_FALSE(s.LumPanelCourrierType->Enabled());
  session->doubleClick(s.LumPanelCourrierType);
  session->processMessages();
  EXPECT_EQ(Lire(b2).NumeroLettreType, lettre);
  LibererFicheMemorisee(FicheSelection);
}

// A warning and a reprimand selected together: the panel stays hidden; a definitive exclusion
// alone hides the duration and the end; a duration chosen in the panel goes to every selected
// exclusion and their rows are filled again.
TEST_F(ListeSanctions, ThePanelFollowsTheSelectedNatures) {
  const uint32_t avertissement = Sanction(dupont, GNS_Avertissement, vendredi - 3);
  const uint32_t blame = Sanction(dupont, GNS_Blame, vendredi - 2);
  const uint32_t definitive = Sanction(dupont, GNS_ExclusionDefinitive, vendredi - 1, vendredi, vendredi + 363);
  const uint32_t e1 = Sanction(durand, GNS_ExclusionTemporaire, vendredi, vendredi, vendredi + 1, 2, 0);
  const uint32_t e2 = Sanction(durand, GNS_ExclusionTemporaire, vendredi + 3, vendredi + 3, vendredi + 4, 2, 0);
  TFicheAffSaisieSanction& f = OuvrirEleves({dupont, durand});
  TLumStringList& l = *f.ListeSanction->Liste();
  ASSERT_EQ(l.RowCount() - l.FixedRows(), 5);
  EXPECT_TRUE(l.EstColonneVisibleParNom("ColNomEleve"));
  EXPECT_EQ(f.LabelTitre->Caption(), TexteBaseVersEcran(DonnerTitreListeSanctionsEleves({dupont, durand})));
  EXPECT_EQ(CalculerMasqueCommunSanctions({avertissement, blame}) & MSA_Nature, 0u);

  CliquerLigne(l, LigneDeSanction(avertissement) + 1);
  EXPECT_TRUE(f.Saisie->PanelFondSaisie->Visible());
  EXPECT_FALSE(f.Saisie->PanelPeriode->Visible());
  CliquerLigne(l, LigneDeSanction(blame) + 1, ssCtrl);
  EXPECT_FALSE(f.Saisie->PanelFondSaisie->Visible());
  EXPECT_FALSE(f.PanelInterfaceDeSaisie->Visible());

  CliquerLigne(l, LigneDeSanction(definitive) + 1);
  ASSERT_TRUE(f.Saisie->PanelFondSaisie->Visible());
  EXPECT_TRUE(f.Saisie->PanelPeriode->Visible());
  EXPECT_FALSE(f.Saisie->PanelDuree->Visible());
  EXPECT_FALSE(f.Saisie->PanelFinPeriode->Visible());
  EXPECT_EQ(f.Saisie->LabelPeriode->Caption(), TexteCleVersEcran("EcnSaisieSanctionAPartirDu", "A partir du :"));
  EXPECT_EQ(LignesSanctionsAffichees()[size_t(LigneDeSanction(definitive))].TextePeriode, "A partir du " + TexteJourMoisSanction(vendredi));

  CliquerLigne(l, LigneDeSanction(e1) + 1);
  CliquerLigne(l, LigneDeSanction(e2) + 1, ssCtrl);
  TFicheSaisieSanction& s = *f.Saisie;
  ASSERT_TRUE(s.PanelFondSaisie->Visible());
  EXPECT_EQ(s.LabelTitre->Caption(), TexteBaseVersEcran(DonnerTitreSaisieSanction(s.Ligne, false)));
  EXPECT_EQ(s.LabelTitre->Caption().substr(0, 25), "Exclusion temporaire de D");
  EXPECT_EQ(s.DTSanctionDebut->Caption(), " xxx");
  EXPECT_EQ(s.CBDuree->ItemIndex(), 2);  // the shared 2 days
  s.CBDuree->SetFocus();
  session->key(VK_DOWN);
  session->processMessages();
  EXPECT_EQ(Lire(e1).DureeSanction, 3.0f);
  EXPECT_EQ(Lire(e2).DureeSanction, 3.0f);
  EXPECT_EQ(LignesSanctionsAffichees()[size_t(LigneDeSanction(e1))].Duree, 3.0f);
  EXPECT_EQ(s.CBDuree->ItemIndex(), 3);
  std::vector<uint32_t> selection;
  f.DonnerSanctionsSelectionnees(selection);
  EXPECT_EQ(selection, (std::vector<uint32_t>{std::min(e1, e2), std::max(e1, e2)}));
}

// The class list: every decider chosen reads the all text; the title counts the rows; the
// demonstration's kind of sanction (two days of exclusion) is listed with its period.
TEST_F(ListeSanctions, TheClassListReadsItsCriteria) {
  Sanction(dupont, GNS_ExclusionTemporaire, vendredi, vendredi, vendredi + 3, 2, 0);
  Sanction(durand, GNS_Avertissement, vendredi);
  RafraichirFiltresSanctions();
  TFicheAffSaisieSanction& f = OuvrirClasses();
  TLumStringList& l = *f.ListeSanction->Liste();
  ASSERT_EQ(l.RowCount() - l.FixedRows(), 2);
  EXPECT_EQ(f.LabelTitre->Caption(), TexteBaseVersEcran(DonnerTitreListeSanctions(2)));
  EXPECT_EQ(ControleFiche<TLabel>(f, "LabelDecideursChoisis").Caption(),
            "(" + TexteCleVersEcran("EcnAffListeSanctionTous", "Tous") + ")");
  EXPECT_EQ(ControleFiche<TLabel>(f, "LabelNaturesChoisies").Caption(),
            "(" + TexteCleVersEcran("EcnAffListeSanctionToutes", "Toutes") + ")");
  EXPECT_TRUE(l.EstColonneVisibleParNom("ColNomClasse"));
  EXPECT_EQ(LignesSanctionsAffichees()[0].TextePeriode, "du " + TexteJourMoisSanction(vendredi) + " au " + TexteJourMoisSanction(vendredi + 3));
  // Two of the five natures and one decider of two (no decider being the other).
  const TTexteCritere natures = DonnerTexteCritereNatures({NatureDuGenre(GNS_Blame), NatureDuGenre(GNS_Avertissement)});
  EXPECT_EQ(natures.Texte.rfind("(2/" + std::to_string(DonnerNombreNatureSanction() + 1) + " : ", 0), 0u) << natures.Texte;
  EXPECT_NE(natures.Conseil.find('-'), std::string::npos);
}

// The class list's criteria "..." buttons: the deciders' and the natures' tick windows, one
// value left ticked, rebuild the list with what passes and count the labels; a cancelled window
// changes nothing.
TEST_F(ListeSanctions, TheClassListsCriteriaAreChosenInTheirTickWindows) {
  const uint32_t martin = Listee(Agent("MARTIN"));
  Sanction(dupont, GNS_ExclusionTemporaire, vendredi, vendredi, vendredi + 3, 2, 0);
  const uint32_t avertissement = Sanction(durand, GNS_Avertissement, vendredi);
  TArticleSanction a = Lire(avertissement);
  a.NumeroAgent = martin;
  {
    TModificationBase m;
    TableSanction().SurReference(avertissement, [&] { return TableSanction().ModifierArticle(OctetsArticle(a)); });
  }
  const struct {
    const char* bouton;
    uint32_t seul;  // the value left ticked; 0: the window cancelled
    const char* label;
    size_t lignes;
    std::string debutLabel;
  } cas[] = {
      {"BtnSelectionDemandeur", martin, "LabelDecideursChoisis", 1, "(1/3 : "},
      {"BtnSelctionNature", NatureDuGenre(GNS_ExclusionTemporaire), "LabelNaturesChoisies", 1,
       "(1/" + std::to_string(DonnerNombreNatureSanction() + 1) + " : "},
      {"BtnSelctionNature", 0, "LabelNaturesChoisies", 2, "(" + TexteCleVersEcran("EcnAffListeSanctionToutes", "Toutes")},
  };
  for (const auto& c : cas) {
    RafraichirFiltresSanctions();
    TFicheAffSaisieSanction& f = OuvrirClasses();
    ASSERT_EQ(LignesSanctionsAffichees().size(), 2u) << c.bouton;
    const uint32_t seul = c.seul;
    session->script("un seul", [seul](TSessionHeadless& x) {
      if (seul == 0) return x.click("BtnAnnuler");
      EXPECT_TRUE(essai::CocherSeulementListeSelection(x, seul));
      x.click("BtnValider");
    });
    session->click(&ControleFiche<TControl>(f, c.bouton));
    session->processMessages();
    EXPECT_EQ(session->pendingScripts(), 0u) << c.bouton;
    EXPECT_EQ(LignesSanctionsAffichees().size(), c.lignes) << c.bouton << " " << seul;
    const std::string texte = ControleFiche<TLabel>(f, c.label).Caption();
    EXPECT_EQ(texte.rfind(c.debutLabel, 0), 0u) << texte;
    EXPECT_EQ(f.LabelTitre->Caption(), TexteBaseVersEcran(DonnerTitreListeSanctions(c.lignes)));
  }
}

// A student's sanctions offer the student's floating photo in the screen's own slot; without the
// photo right the button is disabled; the class list has none.
TEST_F(ListeSanctions, TheStudentsPhotoFloatsOverHisSanctions) {
  TDroitsAdministration droits = DonnerDroitsSession();
  droits.AccesPhotoEleve = 1;
  ModifierDroitsSession(droits);
  *EtatFichePhoto(8) = {};
  TFicheAffSaisieSanction& f = OuvrirEleves({dupont});
  ASSERT_TRUE(f.BtnPhoto->Visible());
  ASSERT_TRUE(f.BtnPhoto->Enabled());
  session->click(f.BtnPhoto);
  session->processMessages();
  EXPECT_TRUE(EtatFichePhoto(8)->Affichee);
  ASSERT_NE(FicheAffichagePhoto, nullptr);
  EXPECT_TRUE(FicheAffichagePhoto->Visible());
  EXPECT_EQ(FicheAffichagePhoto->GenrePhoto, 8);
  droits.AccesPhotoEleve = 0;
  ModifierDroitsSession(droits);
  RafraichirListesSanctions();
  EXPECT_FALSE(f.BtnPhoto->Enabled());
  *EtatFichePhoto(8) = {};
  EXPECT_FALSE(OuvrirClasses().BtnPhoto->Visible());
}

// The guardians-and-contacts sheet of a student's punishments (slot 3) and of his sanctions (slot 4):
// the title's toggle shows it under the button for the one student shown, a change of student
// refills it, several students hide it until one is shown again, the toggle hides it, and the
// screen takes it along when it goes. The class list has no such button.
TEST_F(ListeSanctions, TheGuardiansAndContactsSheetFollowsTheStudent) {
  Responsables(dupont, "0612345678", "0698765432");
  Responsables(durand, "0611223344", "");
  const struct {
    const char* ecran;
    int32_t emplacement;
  } cas[] = {{"PunitionsEleves", kContactsPunitions}, {"SanctionsEleves", kContactsSanctions}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.ecran);
    EmplacementsFicheContact()[c.emplacement] = {};
    Selectionner(5, {dupont});
    OuvrirEcran(c.ecran, 5);
    const bool punitions = c.emplacement == kContactsPunitions;
    TLumSpeedButton& bouton = punitions ? *FicheAffSaisiePunition->BtnRespEtContact : *FicheAffSaisieSanction->BtnRespEtContact;
    const auto rafraichir = [&] {
      TCrochetsEcrans& h = CrochetsEcrans();
      punitions ? h.ActualiserListePunitionSurSelection() : h.ActualiserListeSanctionSurSelection();
      session->processMessages();
    };
    ASSERT_TRUE(bouton.Visible());
    EXPECT_FALSE(bouton.Down());
    EXPECT_TRUE(FicheContactEleve == nullptr || !FicheContactEleve->Visible()) << "nothing shows before the click";
    session->click(&bouton);
    session->processMessages();
    ASSERT_NE(FicheContactEleve, nullptr);
    TFicheContactEleve& f = *FicheContactEleve;
    EXPECT_TRUE(bouton.Down());
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(EmplacementsFicheContact().Courant(), c.emplacement);
    EXPECT_EQ(f.PanelTitreContact->Caption(), TexteBaseVersEcran("  Fiche contact - " + DonnerNomEleveDeReference(dupont, 3)));
    EXPECT_EQ(f.NomsResp[0]->Caption(), "DUPONT  ");
    EXPECT_EQ(f.NomsResp[1]->Caption(), "MARTIN  ");
    EXPECT_EQ(f.TelephonesResp[1][1]->Caption(), "Portable : 06 98 76 54 32");
    // Under the button, right edges aligned.
    const TPoint bas = bouton.ClientToScreen({bouton.Width(), bouton.Height()});
    EXPECT_EQ(f.Top(), bas.Y + 2);
    EXPECT_EQ(f.Left() + f.Width(), bas.X);
    if (!punitions) VerifierImageReference(*session, f, "sanctions_fiche_resp_contacts");

    Selectionner(5, {durand});
    rafraichir();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.TelephonesResp[0][1]->Caption(), "Portable : 06 11 22 33 44");
    EXPECT_FALSE(f.GBResp[1]->Visible()) << "no second person";
    Selectionner(5, {dupont, durand});
    rafraichir();
    EXPECT_FALSE(f.Visible()) << "no one student to show";
    EXPECT_TRUE(bouton.Down());
    Selectionner(5, {dupont});
    rafraichir();
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(f.NomsResp[1]->Caption(), "MARTIN  ");

    session->click(&bouton);
    session->processMessages();
    EXPECT_FALSE(bouton.Down());
    EXPECT_FALSE(f.Visible());
    EXPECT_FALSE(EmplacementsFicheContact()[c.emplacement].Visible);
    session->click(&bouton);
    session->processMessages();
    ASSERT_TRUE(f.Visible());
    // The screen goes, and the sheet with it.
    EcranEnregistre(c.ecran)->Fermer();
    ouverts.erase(c.ecran);
    EXPECT_FALSE(f.Visible());
    LibererFichesALiberer();
    EXPECT_EQ(FicheContactEleve, nullptr);
    EmplacementsFicheContact()[c.emplacement] = {};
  }
  EXPECT_FALSE(OuvrirClasses().BtnRespEtContact->Visible());
}

// The hooks under the program's installers: the students list's refresh, the re-disposal, the
// question of the SMS command and the deciders' list that follows the staff.
TEST_F(ListeSanctions, TheProgramsInstallersFillTheHooks) {
  TCrochetsEcrans& c = CrochetsEcrans();
  for (bool rempli : {bool(c.ActualiserListeSanctionSurSelection), bool(c.ActualiserSaisieSanctions),
                      bool(c.LancerSMSListesPunitionsSanctions), bool(c.EnvoyerSMSPunitionCourante),
                      bool(c.SaisieSanctionEnModeSMS), bool(c.EnvoyerSMSSanctionCourante)})
    EXPECT_TRUE(rempli);
  EXPECT_FALSE(CrochetsAgent().ListeAgentsSanctionsModifiee.EstVide());
  EXPECT_FALSE(c.SaisieSanctionEnModeSMS());
  const uint32_t s = Sanction(dupont, GNS_Blame, vendredi);
  TFicheAffSaisieSanction& f = OuvrirEleves({});
  TLumStringList& l = *f.ListeSanction->Liste();
  EXPECT_EQ(l.RowCount() - l.FixedRows(), 0);
  Selectionner(5, {dupont});
  c.ActualiserListeSanctionSurSelection();
  ASSERT_EQ(l.RowCount() - l.FixedRows(), 1);
  EXPECT_FALSE(c.SaisieSanctionEnModeSMS());
  CliquerLigne(l, 1);
  EXPECT_TRUE(c.SaisieSanctionEnModeSMS());
  EXPECT_EQ(f.Saisie->Ligne.Sanction, s);
  c.ActualiserSaisieSanctions(true);
  EXPECT_TRUE(f.Saisie->PanelFondSaisie->Visible());
  // A staff member put on the list joins the deciders at once, taken off or gone leaves them.
  const uint32_t aubert = Agent("AUBERT");
  ASSERT_EQ(f.Saisie->CBDecideur->Items().Count(), 2);  // the empty item, BERNARD
  Listee(aubert);
  const int32_t avant = f.Saisie->CBDecideur->Items().Count();
  ASSERT_EQ(avant, 3);  // the empty item, AUBERT, BERNARD
  EXPECT_EQ(f.Saisie->CBDecideur->Items()[1], TexteBaseVersEcran("AUBERT Jean"));
  ASSERT_TRUE(TableAgent().SurReference(aubert, [] { return ModifierDrapeauAgentCourant(0); }));
  EXPECT_EQ(f.Saisie->CBDecideur->Items().Count(), avant - 1);
  Listee(aubert);
  ASSERT_EQ(f.Saisie->CBDecideur->Items().Count(), avant);
  ASSERT_TRUE(TableAgent().SurReference(aubert, [] { return SupprimerAgentCourant(); }));
  EXPECT_EQ(f.Saisie->CBDecideur->Items().Count(), avant - 1);
}

// After the SMS of three selected sanctions, their lines are selected again with their marks and
// the list is not rebuilt (a sanction created meanwhile does not show).
TEST_F(ListeSanctions, SentSanctionsAreSelectedAgainWithTheirMarks) {
  const uint32_t a = Sanction(dupont, GNS_Blame, vendredi - 3);
  const uint32_t b = Sanction(dupont, GNS_Blame, vendredi - 2);
  const uint32_t c = Sanction(dupont, GNS_Blame, vendredi - 1);
  TFicheAffSaisieSanction& f = OuvrirEleves({dupont});
  TLumStringList& l = *f.ListeSanction->Liste();
  ASSERT_EQ(l.RowCount() - l.FixedRows(), 3);
  Sanction(dupont, GNS_Blame, vendredi);
  ASSERT_TRUE(ModifierEtatSMSEnvoyeTableauSanctions({a, b, c}, true));
  f.RafraichirLignesSanctions({a, b, c});
  EXPECT_EQ(l.RowCount() - l.FixedRows(), 3);
  EXPECT_EQ(l.DonnerNombreLignesSelectionnees(), 3);
  for (uint32_t s : {a, b, c}) {
    EXPECT_EQ(LignesSanctionsAffichees()[size_t(LigneDeSanction(s))].SMSEnvoye, 1);
    EXPECT_EQ(DonnerTexteColonneSanction("ColSMS", LignesSanctionsAffichees()[size_t(LigneDeSanction(s))]),
              TraduireCleOuDefaut("EcnAffListeSanctionOui", "Oui"));
  }
  EXPECT_TRUE(f.Saisie->PanelFondSaisie->Visible());
  EXPECT_EQ(f.Saisie->LabelSMSEnvoye->Caption(), "");  // several sanctions: no single date
}

// The SMS of a student's sanction through its preview: the gateway gets the text validated there
// once per guardian, each recorded as a communication filed in the sanction's dossier, and the
// sanction is marked; nobody to reach, or no establishment number, sends nothing.
TEST_F(ListeSanctions, TheSanctionsSmsCarriesTheValidatedText) {
  Passerelle("0");
  Responsables(dupont, "0612345678", "0698765432");
  const uint32_t sanction = Sanction(dupont, GNS_ExclusionTemporaire, vendredi, vendredi, vendredi + 1, 2, 0);
  DonnerTypeSMS(sanction, TypeSMS("Sanction"));
  ASSERT_NE(DossierDe(dupont, GED_Sanction, sanction), 0u);
  TFicheAffSaisieSanction& f = OuvrirEleves({dupont});
  CliquerLigne(*f.ListeSanction->Liste(), 1);
  ASSERT_TRUE(f.Saisie->PanelFondSaisie->Visible());
  ASSERT_FALSE(f.Saisie->LumPanelSMSType->Caption().empty());
  session->script("preview", [](TSessionHeadless& x) {
    x.find<TMemo>("MemoMessage").SetText("Exclusion de Paul.");
    x.click("BtnEnvoyerSMS");
  });
  session->click(&ControleFiche<TControl>(*f.Saisie, "SpeedButtonSMS"));
  session->processMessages();
  EXPECT_EQ(session->pendingScripts(), 0u);
  ASSERT_EQ(SMSRecus(), 2u);
  for (const auto& r : passerelle->Requetes())
    for (const auto& sms : r.SMS) EXPECT_EQ(sms.back(), "Exclusion de Paul.");
  ASSERT_FALSE(afficheur.messages.empty());
  EXPECT_EQ(afficheur.messages.back(), "2 SMS correctement envoy\xE9s");
  EXPECT_EQ(Lire(sanction).SMSEnvoye, 1);
  EXPECT_EQ(TableCommunication().Nombre(), 2u);
  EXPECT_EQ(LignesSanctionsAffichees().front().SMSEnvoye, 1);
  EXPECT_EQ(f.ListeSanction->Liste()->DonnerNombreLignesSelectionnees(), 1);
  EXPECT_EQ(f.Saisie->LabelSMSEnvoye->Caption(), TexteCleVersEcran("EcnSaisiePunitionSMSEnvoyeLe", "SMS envoy\xE9"));
}

// The panel's SMS button stands on the SMS right alone: for a student nobody can be reached for,
// it is enabled, the template field says there is no recipient, and a click sends nothing and
// says so.
TEST_F(ListeSanctions, TheSmsButtonOfAStudentWithoutRecipientSaysNothingWasSent) {
  Passerelle("0");
  const uint32_t sanction = Sanction(durand, GNS_Blame, vendredi);
  DonnerTypeSMS(sanction, TypeSMS("Sanction"));
  TFicheAffSaisieSanction& f = OuvrirEleves({durand});
  CliquerLigne(*f.ListeSanction->Liste(), 1);
  ASSERT_TRUE(f.Saisie->PanelFondSaisie->Visible());
  TControl& bouton = ControleFiche<TControl>(*f.Saisie, "SpeedButtonSMS");
  EXPECT_TRUE(bouton.Enabled());
  EXPECT_EQ(f.Saisie->LumPanelSMSType->Caption(),
            TexteCleVersEcran("EcnSaisiePunitionAucunDestinataire", "Aucun destinataire"));
  EXPECT_FALSE(f.Saisie->LumPanelSMSType->Enabled());
  afficheur.messages.clear();
  session->script("preview", [](TSessionHeadless& x) { x.click("BtnEnvoyerSMS"); });
  session->click(&bouton);
  session->processMessages();
  EXPECT_EQ(passerelle->Requetes().size(), 0u);
  EXPECT_EQ(Lire(sanction).SMSEnvoye, 0);
  ASSERT_FALSE(afficheur.messages.empty());
  EXPECT_EQ(afficheur.messages.back(), TraduireCleOuDefaut("EcnAffGrilleAbsRetEleveSMSNonEnvoyes", "Aucun SMS n'a \xE9t\xE9 envoy\xE9."));
  afficheur.messages.clear();
}

TEST_F(ListeSanctions, RefusedSendingsLeaveNoTrace) {
  Responsables(dupont, "0612345678", "");
  const uint32_t avecResponsable = Sanction(dupont, GNS_Blame, vendredi);
  const uint32_t sansResponsable = Sanction(durand, GNS_Blame, vendredi);
  const uint32_t sms = TypeSMS("Sanction");
  ASSERT_NE(DossierDe(dupont, GED_Sanction, avecResponsable), 0u);
  // No establishment number: said before any window.
  ParametresBase().NumeroEtablissement.Ecrire("");
  TDemandeSMSDiscipline d;
  d.Genre = gsdSanction;
  d.Elements = {avecResponsable};
  d.HoteEleve = d.AvecTypeSMS = true;
  EXPECT_FALSE(EnvoyerSMSDiscipline(d));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], TraduireCleOuDefaut("EcnAffGrilleAbsRetEleveNoEtablissementManquant",
                                                       "Le num\xE9ro de l'\xE9tablissement n'est pas renseign\xE9."));
  ParametresBase().NumeroEtablissement.Ecrire("0750001A");
  // Nobody to reach.
  afficheur.messages.clear();
  EXPECT_FALSE(EnvoyerSMSDisciplineModele(gsdSanction, sansResponsable, durand, "Bonjour", sms));
  ASSERT_EQ(afficheur.messages.size(), 1u);
  EXPECT_EQ(afficheur.messages[0], TraduireCleOuDefaut("EcnAffGrilleAbsRetEleveSMSNonEnvoyes", "Aucun SMS n'a \xE9t\xE9 envoy\xE9."));
  // The gateway refuses: no communication, no dossier element, no sent SMS, no mark.
  Passerelle("2");
  const uint32_t elements = TableElementDossier().Nombre();
  EXPECT_FALSE(EnvoyerSMSDisciplineApercu(gsdSanction, avecResponsable, dupont, "Bonjour", sms));
  EXPECT_EQ(passerelle->Requetes().size(), 1u);
  EXPECT_EQ(TableCommunication().Nombre(), 0u);
  EXPECT_EQ(TableElementDossier().Nombre(), elements);
  EXPECT_EQ(DonnerNombreSMS(), 0u);
  EXPECT_EQ(Lire(avecResponsable).SMSEnvoye, 0);
  EXPECT_EQ(Lire(sansResponsable).SMSEnvoye, 0);
}

// The template's run: two guardians give two messages and the plural text, and the sanction is
// marked; the text is merged for the student.
TEST_F(ListeSanctions, TheTemplatesRunCountsTheMessagesSent) {
  Passerelle("0");
  Responsables(dupont, "0612345678", "0698765432");
  const uint32_t sanction = Sanction(dupont, GNS_Blame, vendredi);
  EXPECT_TRUE(EnvoyerSMSDisciplineModele(gsdSanction, sanction, dupont, "Bonjour", TypeSMS("Sanction")));
  EXPECT_EQ(SMSRecus(), 2u);
  ASSERT_FALSE(afficheur.messages.empty());
  EXPECT_EQ(afficheur.messages.back(), "2 SMS correctement envoy\xE9s");
  EXPECT_EQ(Lire(sanction).SMSEnvoye, 1);
  EXPECT_EQ(DonnerNombreSMS(), 2u);
}

// The class list's SMS goes to the batch window, whatever panel asked.
TEST_F(ListeSanctions, TheClassListDivertsToTheBatchWindow) {
  Responsables(dupont, "0612345678", "");
  const uint32_t s = Sanction(dupont, GNS_Blame, vendredi);
  DonnerTypeSMS(s, TypeSMS("Sanction"));
  RafraichirFiltresSanctions();
  TFicheAffSaisieSanction& f = OuvrirClasses();
  CliquerLigne(*f.ListeSanction->Liste(), 1);
  ASSERT_TRUE(CrochetsEcrans().SaisieSanctionEnModeSMS());
  std::string fenetre;
  session->script("batch", [&fenetre](TSessionHeadless& x) {
    TComponent* f = x.find("BtnEnvoyer").Owner();
    fenetre = f ? f->Name() : "";
    x.click("BtnFermer");
  });
  session->click(&ControleFiche<TControl>(*f.Saisie, "SpeedButtonSMS"));
  session->processMessages();
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(fenetre, "FicheLancementSMS");
  EXPECT_EQ(Lire(s).SMSEnvoye, 0);
}

// Through real input: the SMS button of a student's punishment panel; the preview's text edited
// and validated; the gateway gets that text for both guardians and the panel shows the sent label.
// A cancelled preview sends nothing and leaves the labels.
TEST_F(ListeSanctions, APunishmentsSmsFromItsPanel) {
  Passerelle("0");
  Responsables(dupont, "0612345678", "0698765432");
  TArticlePunition p = Modele(dupont, Nature(GNP_Retenue), vendredi);
  p.DureePunition = 60;
  const uint32_t punition = PunitionAvecSMS(p, TypeSMS("Punition"));
  ASSERT_NE(punition, 0u);
  Selectionner(5, {dupont});
  OuvrirEcran("PunitionsEleves", 5);
  TFicheAffSaisiePunition& f = *FicheAffSaisiePunition;
  CliquerLigne(*f.ListePunition->Liste(), 1);
  TFicheSaisiePunition& s = *f.Saisie;
  ASSERT_TRUE(s.PanelFondSaisie->Visible());
  ASSERT_FALSE(s.LumPanelSMSType->Caption().empty());
  TControl& bouton = ControleFiche<TControl>(s, "SpeedButtonSMS");

  session->script("cancel", [](TSessionHeadless& x) { x.click("BtnAnnuler"); });
  session->click(&bouton);
  session->processMessages();
  EXPECT_EQ(passerelle->Requetes().size(), 0u);
  EXPECT_EQ(s.LabelSMSEnvoye->Caption(), "");
  EXPECT_TRUE(s.LumPanelSMSType->Enabled());

  session->script("preview", [](TSessionHeadless& x) {
    x.find<TMemo>("MemoMessage").SetText("Retenue de Paul mercredi.");
    x.click("BtnEnvoyerSMS");
  });
  session->click(&bouton);
  session->processMessages();
  EXPECT_EQ(session->pendingScripts(), 0u);
  ASSERT_EQ(SMSRecus(), 2u);
  for (const auto& r : passerelle->Requetes())
    for (const auto& sms : r.SMS) EXPECT_EQ(sms.back(), "Retenue de Paul mercredi.");
  EXPECT_EQ(s.LabelSMSEnvoye->Caption(), TexteCleVersEcran("EcnSaisiePunitionSMSEnvoyeLe", "SMS envoy\xE9"));
  EXPECT_FALSE(s.LumPanelSMSType->Enabled());
  EXPECT_EQ(CopiePunition(punition).SMSEnvoye, 1);
  afficheur.messages.clear();
}

// The SMS command of the main window: a student's selected punishment opens its preview (the
// punishment's sender), then a student's selected sanction its own; with the punishment class
// list shown, the batch window comes first.
TEST_F(ListeSanctions, TheSmsCommandGoesToTheShownScreen) {
  Responsables(dupont, "0612345678", "");
  TArticlePunition p = Modele(dupont, Nature(GNP_Retenue), vendredi);
  p.DureePunition = 60;
  ASSERT_NE(PunitionAvecSMS(p, TypeSMS("Punition")), 0u);
  const uint32_t sanction = Sanction(dupont, GNS_Blame, vendredi);
  DonnerTypeSMS(sanction, TypeSMS("Sanction"));
  std::vector<std::string> fenetres;
  // Notes the window of `bouton` and its title, then closes it with `fermer`.
  const auto noter = [&fenetres](const char* bouton, const char* fermer) {
    return [&fenetres, bouton, fermer](TSessionHeadless& x) {
      TComponent* f = x.find(bouton).Owner();
      fenetres.push_back(f ? f->Name() : "");
      x.click(fermer);
    };
  };
  const auto fermer = [this](const char* ecran) {
    EcranEnregistre(ecran)->Fermer();
    ouverts.erase(ecran);
  };
  Selectionner(5, {dupont});
  OuvrirEcran("PunitionsEleves", 5);
  CliquerLigne(*FicheAffSaisiePunition->ListePunition->Liste(), 1);
  session->script("punishment preview", noter("BtnEnvoyerSMS", "BtnAnnuler"));
  LancerEnvoiDeSMS();
  fermer("PunitionsEleves");
  OuvrirEcran("SanctionsEleves", 5);
  CliquerLigne(*FicheAffSaisieSanction->ListeSanction->Liste(), 1);
  session->script("sanction preview", noter("BtnEnvoyerSMS", "BtnAnnuler"));
  LancerEnvoiDeSMS();
  fermer("SanctionsEleves");
  Selectionner(3, {classe});
  OuvrirEcran("ListePunitions", 3);
  CliquerLigne(*FicheAffListePunition->ListePunition->Liste(), 1);
  session->script("batch", noter("BtnEnvoyer", "BtnFermer"));
  LancerEnvoiDeSMS();
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_EQ(fenetres, (std::vector<std::string>{"FicheApercuSMS", "FicheApercuSMS", "FicheLancementSMS"}));
  EXPECT_EQ(DonnerNombreSMS(), 0u);
  EXPECT_EQ(Lire(sanction).SMSEnvoye, 0);
}

// A punishment without SMS type in the class list: the batch window's entry without type opens
// the SMS types' selection list (the screens' own choice); the type chosen there names the entry
// and enables the sending. Closing the window sends nothing.
TEST_F(ListeSanctions, TheBatchWindowsEntryWithoutTypeTakesTheTypeChosenInTheSelectionList) {
  Responsables(dupont, "0612345678", "");
  TArticlePunition p = Modele(dupont, Nature(GNP_Retenue), vendredi);
  p.DureePunition = 60;
  ASSERT_NE(PunitionAvecSMS(p, 0), 0u);
  const uint32_t convocation = TypeSMS("Convocation");
  // The selection window the main screen window makes.
  if (!FicheSelection) CreerFicheSelection();
  Selectionner(3, {classe});
  OuvrirEcran("ListePunitions", 3);
  CliquerLigne(*FicheAffListePunition->ListePunition->Liste(), 1);
  bool envoyableAvant = true, envoyableApres = false;
  uint32_t choisi = 0;
  std::string libelle;
  session->script("batch", [&](TSessionHeadless& x) {
    auto& fiche = dynamic_cast<TFicheLancementSMS&>(*x.find("BtnEnvoyer").Owner());
    envoyableAvant = x.find("BtnEnvoyer").Enabled();
    ASSERT_EQ(fiche.Gestion().Entrees.size(), 1u);
    ASSERT_EQ(fiche.Gestion().Entrees[0].SMSType, 0u);
    essai::ChoisirDansSelection(x, convocation);
    TLumStringList& l = ControleFiche<TLumStringList>(fiche, "ListeSMSType");
    x.advance(600);
    const TRect r = l.DonnerRectCellule(1, l.FixedRows());
    x.click(&l, {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2});
    x.processMessages();
    choisi = fiche.Choix().TypePourSansType;
    libelle = fiche.Gestion().Entrees[0].Libelle;
    envoyableApres = x.find("BtnEnvoyer").Enabled();
    x.click("BtnFermer");
  });
  LancerEnvoiDeSMS();
  EXPECT_EQ(session->pendingScripts(), 0u);
  EXPECT_FALSE(envoyableAvant);
  EXPECT_EQ(choisi, convocation);
  EXPECT_EQ(libelle, "Convocation");
  EXPECT_TRUE(envoyableApres);
  EXPECT_EQ(DonnerNombreSMS(), 0u);
}

}  // namespace
}  // namespace korvale

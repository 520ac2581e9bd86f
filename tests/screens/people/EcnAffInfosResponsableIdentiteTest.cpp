/*
 * Checks the page showing a student's two guardians and the student's contacts, in three stages.
 * Plain tests feed hand-built persons to the functions that compute text rows, toggle states and
 * click decisions. A fixture on the base then applies toggles, boxes and removals to stored
 * records and rereads them. The last fixture docks the real page in a host window and drives it
 * with clicks and scripted dialogs, so selection, session rights and the shared selection window
 * must be set up before display and undone afterwards. Ranks count persons from 1, while the
 * arrays holding them count from 0.
 */
#include "screens/people/EcnAffInfosResponsableIdentite.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "screens/general/EcnSelection.h"
#include "screens/general/KorRemplissageSelection.h"
#include "screens/general/OngletsAffichage.h"
#include "screens/general/RegistresFiches.h"
#include "tests/domain/structure/ResponsableDeTest.h"
#include "tests/ui/ReferencesImages.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/controls/LumSpeedButton.h"
#include "users/DroitsSession.h"
#include "users/MotDePasse.h"

namespace korvale {
namespace {

// Builds a person holding only a name, so each test adds just the fields its case depends on.
// Texts are given in the single-byte form of the records, where \xE9 is one accented letter;
// captions read from the page are UTF-8, where the same letter is \xC3\xA9.
TPersonneResponsable PersonneEssaiRespIdentite(const char* nom, const char* prenom) {
  TPersonneResponsable p;
  // Zeroing the whole record makes each flag 0 and each text empty; without it, leftover stack
  // bytes could pass for a telephone number or a consent and change the computed rows.
  std::memset(&p, 0, sizeof p);
  p.Nom.Ecrire(nom);
  p.Prenom.Ecrire(prenom);
  return p;
}

// Each field has a fixed row, so an absent value leaves an empty string in its place instead of
// moving the later rows up. The page relies on this to keep both persons aligned row by row.
TEST(EcnAffInfosResponsableIdentite, LignesDUnePersonneComplete) {
  TPersonneResponsable p = PersonneEssaiRespIdentite("Dupr\xE9", "Anne Marie");
  p.Adresse1.Ecrire("3 rue des Lilas");
  p.CodePostal.Ecrire("75011");
  p.Ville.Ecrire("Paris");
  p.EMail.Ecrire("anne@exemple.fr");
  p.TelephoneFixe.Ecrire("0143.55.66.77");
  p.IndicatifPortable.Ecrire("+33");
  p.TelephonePortable.Ecrire("612345678");
  p.NombreEnfantsACharge = 3;
  // The password is stored coded, as in a real record, so the mask in row 19 is checked against a
  // person who really has one.
  p.MotDePasse.Ecrire(TMotDePasse::CoderTexte("SECRET"));
  // The braces supply the labels already resolved from the base, in the order title, relation,
  // country, marital status, profession, login. The literal for the marital status is cut in two
  // because the letter e is a hexadecimal digit and would otherwise be read as part of the \xE9
  // escape.
  const TLignesResponsable l =
      LignesResponsable(p, {"Mme", "M\xE8re", "France", "Mari\xE9" "e", "Cadre", "adupre"});
  EXPECT_EQ(l[0], "Mme DUPR\xC9 Anne Marie");
  EXPECT_EQ(l[1], "M\xE8re");
  EXPECT_EQ(l[2], "3 rue des Lilas");
  EXPECT_EQ(l[6], "75011 Paris");
  EXPECT_EQ(l[7], "FRANCE");
  EXPECT_EQ(l[8], "anne@exemple.fr");
  // Separators typed in the stored number are dropped before the digits are paired: 0143.55.66.77
  // becomes 01 43 55 66 77.
  EXPECT_EQ(l[9], "Fixe        : 01 43 55 66 77");
  // Pairs are taken from the left, so a nine-digit number leaves its last digit alone: 612345678
  // gives 61 23 45 67 8. The dialling code goes in front in brackets and takes no part in the
  // pairing.
  EXPECT_EQ(l[10], "Portable  : (+33) 61 23 45 67 8");
  EXPECT_EQ(l[11], "") << "an office number is missing, but another number is there";
  EXPECT_EQ(l[14], "");
  EXPECT_EQ(l[15], "3 enfant(s) \xE0 charge");
  EXPECT_EQ(l[16], "");
  EXPECT_EQ(l[18], "Identifiant : adupre");
  // The password itself never reaches the screen.
  EXPECT_EQ(l[19], "Mot de passe : ********");
  EXPECT_EQ(l[19].find("SECRET"), std::string::npos);
}

// The absence texts borrow rows that normally hold data: row 6 is the postal code and town, row 11
// the office number. Each text appears only if the person exists and the whole group, address or
// telephone, is empty.
TEST(EcnAffInfosResponsableIdentite, TextesDAbsence) {
  struct Cas {
    const char* nom;
    bool adresse, telephone;
    const char* ligne6;
    const char* ligne11;
  };
  const std::string pasDAdresse = "Pas d'adresse";
  const std::string pasDeTel = "Pas de t\xE9l\xE9phone";
  const Cas cas[] = {
      {"Martin", false, false, pasDAdresse.c_str(), pasDeTel.c_str()},
      {"Martin", true, false, "", pasDeTel.c_str()},
      {"Martin", false, true, pasDAdresse.c_str(), ""},
      {"", false, false, "", ""},  // no person: nothing at all
  };
  for (const Cas& c : cas) {
    TPersonneResponsable p = PersonneEssaiRespIdentite(c.nom, "");
    // Any address line is enough to silence the text. Here only the second line is filled, so row
    // 6 stays empty although there is neither postal code nor town.
    if (c.adresse) p.Adresse2.Ecrire("Lieu-dit");
    if (c.telephone) p.TelephoneBureau.Ecrire("0102030405");
    const TLignesResponsable l = LignesResponsable(p, {});
    EXPECT_EQ(l[6], c.ligne6) << c.nom << c.adresse << c.telephone;
    // In the case with a telephone it is the office number that is filled, so row 11 shows that
    // number and the table's empty ligne11 is not used.
    EXPECT_EQ(l[11], c.telephone ? "Bureau   : 01 02 03 04 05" : c.ligne11) << c.nom << c.adresse;
    EXPECT_EQ(l[18], "");
    EXPECT_EQ(l[19], "");
  }
}

// A row takes room as soon as one of the two persons fills it. The result is one shared table for
// both columns, which is what keeps their rows at equal heights.
TEST(EcnAffInfosResponsableIdentite, LignesOccupees) {
  TLignesResponsable a, b;
  a[0] = "  ";
  b[1] = "P\xE8re";   // a row shown by the second person only still takes room on both sides
  a[8] = "a@b.fr";
  const TLignesOccupees o = LignesOccupeesResponsables(a, b);
  EXPECT_TRUE(o[0]) << "the name's row always";
  EXPECT_TRUE(o[1]);
  EXPECT_TRUE(o[8]);
  for (size_t ligne : {2u, 7u, 12u, 18u}) EXPECT_FALSE(o[ligne]) << "empty rows take no room: " << ligne;
}

// The three states are independent. Visible needs one selected student and an existing person,
// Active needs the means of contact behind the flag, and Enfoncee repeats the stored flag. Kinds 0
// to 4 are report cards, mail, e-mail, e-mail from teachers and SMS. The SMS case shows the
// difference: the flag is 1 but there is no mobile, so the toggle is down and disabled.
TEST(EcnAffInfosResponsableIdentite, EtatDesBascules) {
  TPersonneResponsable p = PersonneEssaiRespIdentite("Martin", "");
  p.DestinataireBulletin = 1;
  p.DestinataireSMS = 1;
  TLignesResponsable l = LignesResponsable(p, {});
  struct Cas {
    int32_t genre, selectionnes;
    bool visible, active, enfoncee;
    const char* indice;
  };
  const Cas cas[] = {
      {0, 1, true, true, true, "EcnAffInfosEleveResponsableBtnDestBull"},
      {1, 1, true, true, false, "EcnAffInfosEleveResponsableBtnPasDestCourrier"},
      {2, 1, true, false, false, "EcnAffInfosEleveResponsableBtnPasDestEMail"},  // no e-mail
      {3, 1, true, false, false, "EcnAffInfosEleveResponsableBtnPasDestEMailProf"},
      {4, 1, true, false, true, "EcnAffInfosEleveResponsableBtnSMSAuto"},  // no mobile
      {0, 2, false, true, true, "EcnAffInfosEleveResponsableBtnDestBull"},
  };
  for (const Cas& c : cas) {
    // With two students selected only Visible changes; the pressed state and the hint key are
    // still computed from the person passed in.
    const TEtatBasculeResponsable e = EtatBasculeResponsable(c.genre, c.selectionnes, p, l);
    EXPECT_EQ(e.Visible, c.visible) << c.genre;
    EXPECT_EQ(e.Active, c.active) << c.genre;
    EXPECT_EQ(e.Enfoncee, c.enfoncee) << c.genre;
    EXPECT_STREQ(e.CleIndice, c.indice);
  }
  p.EMail.Ecrire("m@x.fr");
  p.TelephonePortable.Ecrire("0600000000");
  // The rows are an input of their own, so they are computed again after the person changes; the
  // old ones would still describe someone without e-mail or mobile.
  l = LignesResponsable(p, {});
  for (int32_t genre : {2, 3, 4}) EXPECT_TRUE(EtatBasculeResponsable(genre, 1, p, l).Active) << genre;
  // No person: no toggle.
  const TPersonneResponsable vide = PersonneEssaiRespIdentite("", "");
  EXPECT_FALSE(EtatBasculeResponsable(0, 1, vide, LignesResponsable(vide, {})).Visible);
}

// Here enfoncee is the state the click asks for, and autre tells whether the other person holds
// the same flag. Setting a flag applies at once. Clearing one asks first, except that report cards
// and mail refuse when nobody else would receive them.
TEST(EcnAffInfosResponsableIdentite, DecisionDUnClic) {
  struct Cas {
    int32_t genre;
    bool enfoncee, autre;
    TDecisionBascule decision;
  };
  const Cas cas[] = {
      {0, false, false, TDecisionBascule::Refuser},  // the only recipient of report cards
      {0, false, true, TDecisionBascule::Demander},
      {0, true, false, TDecisionBascule::Appliquer},
      {1, false, false, TDecisionBascule::Refuser},
      {1, false, true, TDecisionBascule::Demander},
      {4, false, false, TDecisionBascule::Demander},  // a consent may be withdrawn from both
      {2, true, false, TDecisionBascule::Appliquer},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(DecisionBasculeResponsable(c.genre, c.enfoncee, c.autre), c.decision) << c.genre << c.enfoncee;
  EXPECT_STREQ(GenresDrapeauxResponsable()[0].CleAuMoinsUn, "EcnAffInfosEleveAuMoinsUnResponsableBulletins");
}

// One box stands for the same flag across several students: ticked or empty when they agree, grey
// when they differ. A tick then concerns a list of persons, from which those lacking the needed
// mobile or e-mail are left out.
TEST(EcnAffInfosResponsableIdentite, CasesDePlusieursEleves) {
  EXPECT_EQ(EtatCommunDrapeau({true, true, true}), cbChecked);
  EXPECT_EQ(EtatCommunDrapeau({false, false}), cbUnchecked);
  EXPECT_EQ(EtatCommunDrapeau({false, true, false}), cbGrayed);

  // Three students, two sharing one record; only the persons with a mobile take the SMS.
  TPersonneResponsable avec = PersonneEssaiRespIdentite("A", ""), sans = PersonneEssaiRespIdentite("B", "");
  avec.TelephonePortable.Ecrire("0611111111");
  avec.EMail.Ecrire("a@b.fr");
  // Each entry pairs a record number with the person read from it. Record 7 comes twice, as with
  // siblings, and the last entry is a student without any person.
  const std::vector<TResponsableEleve> r{{7, &avec}, {3, &sans}, {7, &avec}, {0, nullptr}};
  // Record 3 drops out for want of a mobile, the null person is skipped and record 7 is kept once,
  // so a single reference remains. The reference combines the record number with the rank, here 2.
  EXPECT_EQ(PersonnesCaseResponsable(4, 2, r), std::vector<uint32_t>{CoderReferencePersonneResponsable(7, 2)});
  EXPECT_EQ(PersonnesCaseResponsable(2, 1, r), std::vector<uint32_t>{CoderReferencePersonneResponsable(7, 1)});
  // Report cards need no means of contact, so both records stay. They come back in ascending
  // order, 3 then 7, although 7 was met first.
  EXPECT_EQ(PersonnesCaseResponsable(0, 1, r),
            (std::vector<uint32_t>{CoderReferencePersonneResponsable(3, 1), CoderReferencePersonneResponsable(7, 1)}));
}

// A contact has four rows of its own, and a missing number leaves its row empty, without an
// absence text. The name is put in capitals, accented letters included: \xE9 becomes \xC9.
TEST(EcnAffInfosResponsableIdentite, LignesDUnContact) {
  TArticleTelephone c;
  std::memset(&c, 0, sizeof c);
  c.Identite.Ecrire("Tante L\xE9" "a");
  c.Portable.Ecrire("0699887766");
  const auto l = LignesContact(c);
  EXPECT_EQ(l[0], "TANTE L\xC9" "A");
  EXPECT_EQ(l[1], "");
  EXPECT_EQ(l[2], "");
  EXPECT_EQ(l[3], "Port.   : 06 99 88 77 66");
}

// ---------------------------------------------------------------- on the base

class OngletResponsablesBase : public essai::Responsable {
 protected:
  void AvantBase() override {
    essai::Responsable::AvantBase();
    essai::InitialiserTablesLibellesSconet();
  }
  // A student whose record is `r`; returns the student's record number.
  uint32_t EleveAvec(const TArticleResponsable& r, const std::string& nom) {
    TArticleEleve e = Modele(nom, "Enfant");
    // The guardians' record is created first because the student stores only a reference to it.
    e.Responsables = Reference(CreerResponsableEssai(r));
    return table->DonnerReference(Creer(e));
  }
  // Creates a sibling by copying the other student's reference, not the record. Both students then
  // point to the same persons, and a change made through one is seen through the other.
  uint32_t ElevePartageant(uint32_t autre, const std::string& nom) {
    TArticleEleve e = Modele(nom, "Cadet");
    e.Responsables = DonnerResponsableEleve(autre);
    return table->DonnerReference(Creer(e));
  }
  // Follows the student's reference to the record and reads it from the base on each call, so the
  // assertions see what was really stored and not the copy the test built.
  TArticleResponsable DuEleve(uint32_t eleve) {
    return LireResponsable(DonnerNumeroResponsable(DonnerResponsableEleve(eleve)));
  }
};

// Runs the decision rules against stored data: a refusal must leave the record as it was, and the
// same request must succeed once the other person has become a recipient.
TEST_F(OngletResponsablesBase, LeSeulDestinataireDesBulletinsResteDestinataire) {
  TArticleResponsable r = ModeleResponsable("DUPONT", "Marc", "DUPONT", "Lea");
  r.Personnes[0].DestinataireBulletin = 1;
  r.Personnes[1].DestinataireBulletin = 0;
  const uint32_t eleve = EleveAvec(r, "DUPONT");
  std::vector<std::string> dits;
  // The same callback receives refusals and questions. It keeps each text and returns true only
  // for a question, which stands for a yes.
  const auto dialogue = [&](TDecisionBascule d, const std::string& texte) {
    dits.push_back(texte);
    return d == TDecisionBascule::Demander;
  };
  // The arguments are the kind, the rank, the student and the wanted state: stop report cards for
  // person 1. The other person's flag is 0, so the request is refused, and false means nothing was
  // written.
  EXPECT_FALSE(AppliquerBasculeResponsable(0, 1, eleve, false, dialogue));
  EXPECT_EQ(dits, std::vector<std::string>{"Au moins un responsable doit \xEAtre destinataire des bulletins."});
  EXPECT_EQ(DuEleve(eleve).Personnes[0].DestinataireBulletin, 1);

  // With the second person a recipient too, the first may stop once the question is answered.
  ASSERT_TRUE(AppliquerBasculeResponsable(0, 2, eleve, true, dialogue));
  EXPECT_EQ(dits.size(), 1u) << "setting a flag asks nothing";
  EXPECT_TRUE(AppliquerBasculeResponsable(0, 1, eleve, false, dialogue));
  ASSERT_EQ(dits.size(), 2u);
  EXPECT_EQ(dits[1], "Ne plus envoyer les bulletins \xE0 DUPONT Marc ?") << "the question names the person";
  const TArticleResponsable apres = DuEleve(eleve);
  EXPECT_EQ(apres.Personnes[0].DestinataireBulletin, 0);
  EXPECT_EQ(apres.Personnes[1].DestinataireBulletin, 1);
}

// Marc is the only person with the SMS flag, yet the callback gets a question and not a refusal,
// because a consent has no minimum of one holder. Answering no returns false and leaves the flag
// at 1; the same call answered yes clears it.
TEST_F(OngletResponsablesBase, UnNonGardeLeConsentement) {
  TArticleResponsable r = ModeleResponsable("DUPONT", "Marc");
  r.Personnes[0].DestinataireSMS = 1;
  r.Personnes[0].TelephonePortable.Ecrire("0612345678");
  const uint32_t eleve = EleveAvec(r, "DUPONT");
  std::string question;
  EXPECT_FALSE(AppliquerBasculeResponsable(4, 1, eleve, false, [&](TDecisionBascule d, const std::string& texte) {
    EXPECT_EQ(d, TDecisionBascule::Demander);
    question = texte;
    return false;
  }));
  EXPECT_FALSE(question.empty());
  EXPECT_EQ(DuEleve(eleve).Personnes[0].DestinataireSMS, 1);
  EXPECT_TRUE(AppliquerBasculeResponsable(4, 1, eleve, false, [](TDecisionBascule, const std::string&) { return true; }));
  EXPECT_EQ(DuEleve(eleve).Personnes[0].DestinataireSMS, 0);
}

TEST_F(OngletResponsablesBase, LaCaseSMSNeChangeQueLesPersonnesAvecUnPortable) {
  TArticleResponsable avec = ModeleResponsable("DUPONT", "Marc");
  avec.Personnes[0].TelephonePortable.Ecrire("0612345678");
  const TArticleResponsable sans = ModeleResponsable("ROUX", "Anne");
  TArticleResponsable avecAussi = ModeleResponsable("MARTIN", "Paul");
  avecAussi.Personnes[0].TelephonePortable.Ecrire("0699999999");
  const std::vector<uint32_t> eleves{EleveAvec(avec, "DUPONT"), EleveAvec(sans, "ROUX"), EleveAvec(avecAussi, "MARTIN")};
  EXPECT_EQ(EtatCaseResponsables(4, 1, eleves), cbUnchecked);
  AppliquerCaseResponsables(4, 1, eleves, true);
  EXPECT_EQ(DuEleve(eleves[0]).Personnes[0].DestinataireSMS, 1);
  EXPECT_EQ(DuEleve(eleves[1]).Personnes[0].DestinataireSMS, 0);
  EXPECT_EQ(DuEleve(eleves[2]).Personnes[0].DestinataireSMS, 1);
  // The state counts everyone, including the person the tick skipped: the flags are now 1, 0, 1,
  // hence grey. Taking out the student without a mobile leaves 1 and 1, hence ticked.
  EXPECT_EQ(EtatCaseResponsables(4, 1, eleves), cbGrayed);
  EXPECT_EQ(EtatCaseResponsables(4, 1, {eleves[0], eleves[2]}), cbChecked);
}

// Removing rank 1 moves the second person up into its place. A removal repeated for the sibling
// would therefore hit DURAND, by then at rank 1, and leave the record without anyone.
TEST_F(OngletResponsablesBase, SupprimerLePremierRemonteLeSecond) {
  const uint32_t premier = EleveAvec(ModeleResponsable("DUPONT", "Marc", "DURAND", "Lea"), "DUPONT");
  // A sibling shares the record: the record loses its first person once, not twice.
  const uint32_t frere = ElevePartageant(premier, "DUPONT");
  // Without a truly shared record the test would pass without exercising the double removal.
  ASSERT_EQ(DonnerResponsableEleve(frere), DonnerResponsableEleve(premier));
  SupprimerPersonneResponsableEleves(1, {premier, frere});
  const TArticleResponsable apres = DuEleve(premier);
  EXPECT_EQ(apres.Personnes[0].Nom.Lire(), "DURAND");
  EXPECT_EQ(apres.Personnes[1].Nom.Lire(), "");
}

// ---------------------------------------------------------------- the page

// The page docked in a window of its own, over the students of entry 5, with the shared selection
// window for the sharing button.
class PageResponsables : public OngletResponsablesBase {
 protected:
  void AvantBase() override {
    OngletResponsablesBase::AvantBase();
    InitialiserTelephoneEleve();
  }
  // The selection window is created after the options and fillers it works from. The right to
  // change students is granted by default, and the read-only test takes it back before showing the
  // page.
  void SetUp() override {
    OngletResponsablesBase::SetUp();
    InitialiserComposantsUI();
    InitialiserOptionsGenresSelection();
    InitialiserRemplisseursSelection();
    CreerFicheSelection();
    Droit(true);
    hote = new TForm(&Application());
    hote->SetName("HotePageResponsables");
    hote->SetBorderStyle(bsNone);
    hote->SetBounds(0, 0, 760, 560);
    hote->Show();
  }
  // The page is taken back first, because destroying the host also destroys the controls still
  // docked in it. The fillers, selection window, tabs and session rights are shared by the whole
  // program, so each is put back to keep this test from affecting the next.
  void TearDown() override {
    MasquerOngletResponsables();
    delete hote;
    RemplisseursSelection = {};
    NombresArticlesSelection = {};
    if (FicheSelection) LibererFicheMemorisee(FicheSelection);
    DetruireFichesEnAttente();
    DetruireTableSelection();
    LibererFichesALiberer();
    ReinitialiserOngletsAffichage();
    FinaliserComposantsUI();
    SuivreDroitsUtilisateurConnecte();
    OngletResponsablesBase::TearDown();
  }
  // Replaces all the session's administration rights with an empty set in which only the right to
  // change student records may be on.
  static void Droit(bool avec) {
    TDroitsAdministration droits{};
    droits.ModifFicheEleve = avec ? 1 : 0;
    ModifierDroitsSession(droits);
  }
  // The side list is global and keeps its content, so it is emptied first; otherwise students
  // selected earlier would be counted and could switch the page to its boxes for several students.
  void Selectionner(const std::vector<uint32_t>& eleves) {
    ReinitialiserListeNumeros(ListesAnnexes[5].Selection);
    for (uint32_t e : eleves) AjouterDansListeNumeros(e, ListesAnnexes[5].Selection);
  }
  void Afficher(const std::vector<uint32_t>& eleves) {
    Selectionner(eleves);
    AfficherOngletResponsables(hote);
    s.processMessages();
  }
  static TFicheAffichageInfosResponsableIdentite& F() { return *FicheAffichageInfosResponsableIdentite; }
  // Takes the rank from 1, as the tested functions do, and the kind from 0.
  static TLumSpeedButton& Bascule(int32_t rang, int32_t genre) { return *F().Bascules[size_t(rang - 1)][size_t(genre)]; }
  static std::string Ligne(int32_t rang, int32_t ligne) { return F().Lignes[size_t(rang - 1)][size_t(ligne)]->Caption(); }
  static bool LigneVisible(int32_t rang, int32_t ligne) { return F().Lignes[size_t(rang - 1)][size_t(ligne)]->Visible(); }
  // Two persons with addresses, numbers and flags.
  static TArticleResponsable DeuxPersonnes() {
    // The two persons differ on purpose: the first is the only recipient of report cards and has
    // an e-mail and a mobile, the second has an address but neither of these. Refusals, disabled
    // toggles and rows filled on one side only can all be tested from this record.
    TArticleResponsable r = ModeleResponsable("DUPONT", "Marc", "DURAND", "L\xE9" "a");
    TPersonneResponsable& p = r.Personnes[0];
    p.Adresse1.Ecrire("3 rue des Lilas");
    p.CodePostal.Ecrire("75011");
    p.Ville.Ecrire("Paris");
    p.EMail.Ecrire("marc@exemple.fr");
    p.TelephonePortable.Ecrire("0612345678");
    p.DestinataireBulletin = 1;
    p.DestinataireCourrier = 1;
    p.DestinataireSMS = 1;
    p.AccepteEMailAdministration = 1;
    TPersonneResponsable& q = r.Personnes[1];
    q.Adresse1.Ecrire("8 avenue Foch");
    q.CodePostal.Ecrire("69006");
    q.Ville.Ecrire("Lyon");
    q.DestinataireBulletin = 0;
    q.DestinataireCourrier = 1;
    return r;
  }

  TSessionHeadless s;
  TForm* hote = nullptr;
};

// Without persons: no text, no trash, no toggle, and the contacts say none; a contact shows in
// its column once it exists.
TEST_F(PageResponsables, AStudentWithoutPersonsShowsNothing) {
  const uint32_t eleve = table->DonnerReference(Creer("SEUL", "Tom"));
  Afficher({eleve});
  for (int32_t rang = 1; rang <= 2; ++rang) {
    for (int32_t ligne = 0; ligne < kLignesResponsable; ++ligne) EXPECT_FALSE(LigneVisible(rang, ligne)) << ligne;
    for (int32_t genre = 0; genre < kGenresDrapeauResponsable; ++genre) EXPECT_FALSE(Bascule(rang, genre).Visible());
    EXPECT_FALSE(F().Poubelles[size_t(rang - 1)]->Visible());
  }
  EXPECT_EQ(F().Contacts[0][0]->Caption(), "Aucun contact renseign\xC3\xA9");
  // The contact goes into slot 2, so it must appear in the second column, Contacts[1]. The first
  // column stays empty and also loses the text saying there is no contact.
  ASSERT_TRUE(CreerTelephone(eleve, 2, "tante Rose", "0102030405", "", ""));
  ActualiserOngletResponsables();
  EXPECT_EQ(F().Contacts[0][0]->Caption(), "");
  EXPECT_EQ(F().Contacts[1][0]->Caption(), "TANTE ROSE");
  EXPECT_EQ(F().Contacts[1][1]->Caption(), "Fixe    : 01 02 03 04 05");
}

// Taken back, the page waits for its release; docked again, the waiting form is freed and a new
// one shows the current student.
TEST_F(PageResponsables, ThePageDocksAgain) {
  const uint32_t eleve = EleveAvec(DeuxPersonnes(), "DUPONT");
  Afficher({eleve});
  MasquerOngletResponsables();
  EXPECT_FALSE(OngletResponsablesAffiche);
  // Taking the page back returns its panel to its own form, which still exists at this point, so
  // F() may still be used until the page is docked again.
  EXPECT_EQ(F().PanelEleveResponsable->Parent(), &F());
  AfficherOngletResponsables(hote);
  EXPECT_EQ(F().PanelEleveResponsable->Parent(), hote);
  EXPECT_EQ(Ligne(2, 0), " DURAND L\xC3\xA9" "a");
}

// Raising the only report-card toggle that is down is refused with its message; nothing changes.
TEST_F(PageResponsables, TheOnlyReportCardRecipientStays) {
  const uint32_t eleve = EleveAvec(DeuxPersonnes(), "DUPONT");
  Afficher({eleve});
  ASSERT_TRUE(Bascule(1, 0).Down());
  std::string vu;
  // The script has to be queued before the click, since the click opens a dialog and comes back
  // only once it is answered. The check that no script is pending then proves that the dialog did
  // appear.
  s.script("refus", [&](TSessionHeadless& x) {
    vu = x.find("LabelTexte").Caption();
    x.click("BoutonMDBOk");
  });
  s.click(&Bascule(1, 0));
  EXPECT_EQ(s.pendingScripts(), 0u);
  EXPECT_EQ(vu, "Au moins un responsable doit \xC3\xAAtre destinataire des bulletins.");
  EXPECT_TRUE(Bascule(1, 0).Down()) << "the stored state is shown again";
  EXPECT_EQ(DuEleve(eleve).Personnes[0].DestinataireBulletin, 1);
}

// Raising the SMS toggle asks; "Non" keeps the consent, "Oui" withdraws it.
TEST_F(PageResponsables, TheSmsToggleAsksFirst) {
  const uint32_t eleve = EleveAvec(DeuxPersonnes(), "DUPONT");
  Afficher({eleve});
  ASSERT_TRUE(Bascule(1, 4).Visible());
  ASSERT_TRUE(Bascule(1, 4).Enabled());
  std::string question;
  s.script("non", [&](TSessionHeadless& x) {
    question = x.find("LabelTexte").Caption();
    x.click("BoutonMDBNo");
  });
  s.click(&Bascule(1, 4));
  EXPECT_EQ(question, "Ne plus envoyer de SMS \xC3\xA0 DUPONT Marc ?");
  EXPECT_TRUE(Bascule(1, 4).Down());
  EXPECT_EQ(DuEleve(eleve).Personnes[0].DestinataireSMS, 1);
  s.script("oui", [](TSessionHeadless& x) { x.click("BoutonMDBYes"); });
  s.click(&Bascule(1, 4));
  EXPECT_FALSE(Bascule(1, 4).Down());
  EXPECT_EQ(DuEleve(eleve).Personnes[0].DestinataireSMS, 0);
  EXPECT_EQ(s.pendingScripts(), 0u);
  // The second person has no mobile: its SMS toggle shows but does not act.
  EXPECT_TRUE(Bascule(2, 4).Visible());
  EXPECT_FALSE(Bascule(2, 4).Enabled());
}

// Without the right: the toggles spring back without a word, the pencils, trash and sharing
// buttons hide.
TEST_F(PageResponsables, WithoutTheRightThePageIsReadOnly) {
  const uint32_t eleve = EleveAvec(DeuxPersonnes(), "DUPONT");
  Droit(false);
  Afficher({eleve});
  // Two toggles are tried, one in each direction: this click would clear a flag that is set, and
  // the one on the teachers' e-mail would set a flag that is clear. Neither may reach the record.
  s.click(&Bascule(2, 1));
  EXPECT_TRUE(Bascule(2, 1).Down());
  EXPECT_EQ(DuEleve(eleve).Personnes[1].DestinataireCourrier, 1);
  s.click(&Bascule(1, 3));
  EXPECT_FALSE(Bascule(1, 3).Down());
  EXPECT_EQ(DuEleve(eleve).Personnes[0].AutEmailProf, 0);
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(F().Crayons[i]->Visible());
    EXPECT_FALSE(F().Poubelles[i]->Visible());
  }
  EXPECT_FALSE(F().BtnDupliquerResp->Visible());
  EXPECT_FALSE(F().BtnMiseAJourContacts->Visible());
}

// Removing the first person of two shows the second one as the first after the refresh.
TEST_F(PageResponsables, RemovingTheFirstPersonMovesTheSecondUp) {
  const uint32_t eleve = EleveAvec(DeuxPersonnes(), "DUPONT");
  Afficher({eleve});
  ASSERT_TRUE(F().Poubelles[0]->Visible());
  // The answer to the confirmation is prepared before the click on the trash opens it.
  s.scriptResult(mrYes);
  s.click(F().Poubelles[0]);
  // DURAND has taken row 0 of the first column, so the second column has no name left and its
  // trash hides with it.
  EXPECT_EQ(Ligne(1, 0), " DURAND L\xC3\xA9" "a");
  EXPECT_FALSE(LigneVisible(2, 0));
  EXPECT_FALSE(F().Poubelles[1]->Visible());
  EXPECT_EQ(DuEleve(eleve).Personnes[0].Nom.Lire(), "DURAND");
}

// Three students: the texts hide and the boxes show; ticking the SMS box changes only the
// persons with a mobile.
TEST_F(PageResponsables, ThreeStudentsTickTheSmsBox) {
  TArticleResponsable avec = ModeleResponsable("DUPONT", "Marc");
  avec.Personnes[0].TelephonePortable.Ecrire("0612345678");
  TArticleResponsable aussi = ModeleResponsable("MARTIN", "Paul");
  aussi.Personnes[0].TelephonePortable.Ecrire("0699999999");
  const std::vector<uint32_t> eleves{EleveAvec(avec, "DUPONT"), EleveAvec(ModeleResponsable("ROUX", "Anne"), "ROUX"),
                                     EleveAvec(aussi, "MARTIN")};
  Afficher(eleves);
  EXPECT_FALSE(LigneVisible(1, 0));
  EXPECT_FALSE(Bascule(1, 0).Visible());
  // Cases is indexed from 0 by person and then by kind: this is the first person's SMS box.
  TCheckBox& sms = *F().Cases[0][4];
  ASSERT_TRUE(sms.Visible());
  EXPECT_EQ(sms.State(), cbUnchecked);
  s.click(&sms);
  EXPECT_EQ(DuEleve(eleves[0]).Personnes[0].DestinataireSMS, 1);
  EXPECT_EQ(DuEleve(eleves[1]).Personnes[0].DestinataireSMS, 0);
  EXPECT_EQ(DuEleve(eleves[2]).Personnes[0].DestinataireSMS, 1);
}

// The sharing button gives the selected student the persons of the record chosen in the
// selection window (kind 43).
TEST_F(PageResponsables, AnotherStudentsPersonsAreShared) {
  // The elder's record must exist before the selection window opens, as that is where the younger
  // student, who has no persons yet, will find it.
  const uint32_t aine = EleveAvec(DeuxPersonnes(), "DUPONT");
  const uint32_t cadet = table->DonnerReference(Creer("DUPONT", "Cadet"));
  Afficher({cadet});
  ASSERT_FALSE(LigneVisible(1, 0));
  s.script("choix", [](TSessionHeadless& x) {
    TLumStringList& l = *FicheSelection->ListeSelection->Liste();
    x.advance(600);
    const TRect r = l.DonnerRectCellule(0, 1 + l.FixedRows());
    x.doubleClick(&l, {r.Left + 5, r.Top + 5});
  });
  s.click(F().BtnDupliquerResp);
  EXPECT_EQ(s.pendingScripts(), 0u);
  // Equal references mean the record is shared and not copied, so a later change to these persons
  // will show for both students.
  EXPECT_EQ(DonnerResponsableEleve(cadet), DonnerResponsableEleve(aine));
  EXPECT_TRUE(LigneVisible(1, 0));
  EXPECT_EQ(Ligne(1, 0), " DUPONT Marc");
}

// On screen: a row stands at the same height on both sides, a row shown by one person only
// keeps its room on the other side, rows 8 and 12 start 5 pixels lower, the toggles follow the
// name, and the contacts come under the persons.
TEST_F(PageResponsables, RowsStandSideBySideUnderTheHeader) {
  const uint32_t eleve = EleveAvec(DeuxPersonnes(), "DUPONT");
  Afficher({eleve});
  // Labels sit in different parents, so their Top values cannot be compared; heights are converted
  // to screen coordinates first, and x does the same for horizontal positions.
  const auto y = [](int32_t rang, int32_t ligne) {
    const TLabel& l = *F().Lignes[size_t(rang - 1)][size_t(ligne)];
    return l.Parent()->ClientToScreen({l.Left(), l.Top()}).Y;
  };
  const auto x = [](const TControl& c) { return c.Parent()->ClientToScreen({c.Left(), c.Top()}).X; };
  // Row 8 (e-mail) and row 10 (mobile) belong to the first person only.
  ASSERT_TRUE(LigneVisible(1, 8));
  ASSERT_FALSE(LigneVisible(2, 8));
  // The label is hidden but its row is not: the e-mail of the first person holds the place open in
  // the second column.
  EXPECT_TRUE(F().Rangees[1][8]->Visible());
  for (int32_t ligne : {0, 2, 6}) EXPECT_EQ(y(1, ligne), y(2, ligne)) << ligne;
  for (int32_t ligne : {3, 4, 5, 7}) EXPECT_FALSE(F().Rangees[0][size_t(ligne)]->Visible()) << "a row neither person has";
  // Rows 3, 4 and 5 are empty for both persons and take no height, so row 6 stands one step of 20
  // pixels below row 2.
  EXPECT_EQ(y(1, 6), y(1, 2) + 20);
  EXPECT_EQ(y(1, 8), y(1, 6) + 20 + 5);
  // Row 11 holds the second person's absence text and follows directly the mobile in row 10, which
  // only the first person has.
  EXPECT_EQ(y(2, 11), y(1, 10) + 20);
  // The second person's column starts at half the width.
  const TLabel& premier = *F().Lignes[0][0];
  const TLabel& second = *F().Lignes[1][0];
  EXPECT_EQ(x(second) - x(premier), F().PanelHaut->ClientWidth() / 2);
  // The right edge moves on with each toggle, so every button must start beyond the previous one:
  // this checks their order as well as the absence of overlap.
  int32_t droite = x(premier) + premier.Width();
  for (int32_t genre = 0; genre < kGenresDrapeauResponsable; ++genre) {
    const TLumSpeedButton& b = Bascule(1, genre);
    ASSERT_TRUE(b.Visible());
    EXPECT_GT(x(b), droite);
    droite = x(b) + b.Width();
  }
  const int32_t basPersonnes = F().PanelHaut->ClientToScreen({0, F().PanelHaut->Height()}).Y;
  EXPECT_GE(basPersonnes, y(2, 11) + 18);
  EXPECT_GT(F().GBContacts->ClientToScreen({0, 0}).Y, basPersonnes);
  // The contacts group reaches exactly to the bottom of its parent, taking the height the persons
  // leave.
  EXPECT_EQ(F().GBContacts->Top() + F().GBContacts->Height(), F().GBContacts->Parent()->ClientHeight());
}

// A fixture student with two persons and two contacts; the second person has no number.
TEST_F(PageResponsables, Snapshot) {
  // A password is added so that its masked row is part of the image. The captions are checked
  // before the image, so a wrong text is reported as such and not just as a difference in the
  // picture.
  TArticleResponsable r = DeuxPersonnes();
  r.Personnes[0].MotDePasse.Ecrire(TMotDePasse::CoderTexte("SECRET"));
  const uint32_t eleve = EleveAvec(r, "DUPONT");
  ASSERT_TRUE(CreerTelephone(eleve, 1, "Grand-m\xE8re Rose", "0102030405", "", "0611223344"));
  ASSERT_TRUE(CreerTelephone(eleve, 2, "Voisin", "", "0478000000", ""));
  Afficher({eleve});
  EXPECT_EQ(Ligne(2, 11), "Pas de t\xC3\xA9l\xC3\xA9phone");
  EXPECT_EQ(Ligne(1, 19), "Mot de passe : ********");
  VerifierImageReference(s, *hote, "onglet_responsables");
}

}  // namespace
}  // namespace korvale

/*
 * Runs the modal dialog through which elements are filed in a student's dossier or merely
 * consulted, together with the reading of the candidates and the creation of the records.
 * ChoisirElementsDossier opens the form, calls one of Preparer, PreparerConsultation or
 * PreparerElements according to the kind and the mode, and after a confirmed closing passes the
 * choices to a Creer function. The free functions read the tables into Candidats (letters and
 * communications) or Elements (the other kinds), and two display managers show those vectors in
 * the same list. Row n of the list is item n - 1 of the vector, so each sort reorders the vector
 * and moves the selected rows with it. The creation functions return an empty text on success and
 * a message for the screen otherwise.
 */
#include "screens/discipline/EcnCreationElementDossier.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "domain/reference/KorAgent.h"
#include "domain/reference/KorDureesSemaines.h"
#include "domain/reference/KorPlacesGrille.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorDispense.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorProgrammationPunition.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorMatiere.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorCommunication.h"
#include "domain/schoollife/KorCourrierEnvoye.h"
#include "domain/schoollife/KorElementDossier.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/objects/ResultatParCode.h"
#include "messaging/letters/KorLettreType.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"
#include "screens/attendance/EcnDoubleSelection.h"  // the contact action's picture
#include "screens/discipline/KorLignesDossierEleve.h"
#include "screens/general/AffichageTableEnComboBox.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/ImagesFenetrePrincipale.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/BulleCelluleTronquee.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/GestionAffichageListe.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

// Set while the dialog is open and null again once its choices have been dealt with.
// ChoisirElementsDossier tests it to refuse a second opening.
TFicheCreationElementDossier* FicheCreationElementDossier = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheCreationElementDossier);

namespace {

// The last form closed, waiting to be freed. ChoisirElementsDossier hands it to
// AjouterFicheALiberer instead of deleting it on the spot, and deletes it at the next opening if
// it is still waiting.
TFicheCreationElementDossier* FicheALiberer = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheALiberer);
constexpr int32_t kLargeurEtiquette = 112;
// Lengths in characters of the base's encoding, one byte each. CreerCommunicationDossier cuts the
// texts to them before writing the record; the first is also the memo's MaxLength, so the user
// cannot type a comment that would be cut.
constexpr int32_t kLongueurCommentaire = 50, kLongueurInterlocuteur = 80;

// A row of the communication panel: its label, then its control (what is left), then its button.
void AjouterLigne(TDescriptionFiche& d, const std::string& ligne, const std::string& etiquette, TLibelleFiche texte,
                  TLigneFiche controle, const std::string& bouton = {}, const std::string& clic = {}) {
  d.push_back({ligne, "TPanel", "PAnelCommunication", Empiler(6, 0).Taille(TPlacement::Reste, 24), {}, {}, clNone, 0,
               {{"BevelOuter", "bvNone"}}});
  d.push_back({etiquette, "TLabel", ligne, EmpilerLigne(8, 4).Taille(kLargeurEtiquette, 16), std::move(texte)});
  // The caller's Parent and Placement are overwritten here, which is why Combo leaves both empty.
  // A gap of 8 closes the row when the control is last in it, 2 when a button follows.
  controle.Parent = ligne;
  controle.Placement = EmpilerLigne(0, 0).Taille(TPlacement::Reste, 24).EcartApres(bouton.empty() ? 8 : 2);
  d.push_back(std::move(controle));
  if (!bouton.empty())
    d.push_back({bouton, "TButton", ligne, EmpilerLigne(0, 0).Taille(24, 24).EcartApres(8), {"", "..."}, {}, clNone, 0, {},
                 {{"OnClick", clic}}});
}

TLigneFiche Combo(const std::string& nom) {
  return {nom, "TComboBox", "", {}, {}, {}, clNone, 0, {{"Style", "csDropDownList"}}};
}

// Built once, at the first call. The control names are the link with the constructor, which finds
// each control by name with ControleFiche, and the handler names must be keys of Gestionnaires. A
// renamed control or handler has to be changed in both places.
const TDescriptionFiche& Description() {
  static const TDescriptionFiche description = [] {
    TDescriptionFiche d = {
        // As wide as a list of wide columns needs, 384 at least; as high as what shows.
        {"FicheCreationElementDossier", "TForm", "", Calculer("PlacerFenetreElement", 0, 0, 390, 300).ReduireAuContenu(),
         {"EcnCreationElementDossierTitre", "El\xC3\xA9ment de dossier"}, TPoliceFiche(8, 0, "Arial"), clNone, 0,
         {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientWidth", "384"}}},
        // The letters sent for the student, hidden when there are none.
        {"PanelListe", "TPanel", "", Empiler().Taille(TPlacement::Reste, 0).ReduireAuContenu(), {}, {}, clNone, 0,
         {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
        {"CBChoixSelection", "TCheckBox", "PanelListe", Empiler(8, 6).Taille(TPlacement::Reste, 17).EcartApres(8),
         {"EcnCreationElementDossierSelectionnerCom", "S\xC3\xA9lectionnez les courriers \xC3\xA0 ajouter au dossier"},
         TPoliceFiche(8, fsBold, "Arial"), clNone, 1, {}, {{"OnClick", "CBChoixClick"}}},
        // Kinds 0 to 4 in addition: only what no dossier files yet.
        {"PanelExtraction", "TPanel", "PanelListe", Empiler(8, 4).Taille(TPlacement::Reste, 19).EcartApres(4), {}, {}, clNone, 0,
         {{"BevelOuter", "bvNone"}, {"Visible", "False"}}},
        {"CBExtraction", "TCheckBox", "PanelExtraction", Empiler(0, 0).Taille(TPlacement::Reste, 17), {"", " Afficher uniquement"},
         TPoliceFiche(8, fsBold, "Arial"), clNone, 1, {}, {{"OnClick", "CBExtractionClick"}}},
        {"ListeElement", "TLumSortedStringList", "PanelListe", Empiler(4, 8).Taille(TPlacement::Reste, 110).EcartApres(8), {},
         {}, clNone, 0, {{"NombreTris", "1"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"}},
         {{"SurSelection", "ListeElementSurSelection"}, {"SurRequeteSelection", "ListeElementSurRequeteSelection"},
          {"SurTrierColonnes", "ListeElementSurTrierColonnes"}, {"OnListMouseMove", "ListeElementMouseMove"}}},
        // Consultation of one class's students: the class's average of the kind.
        {"LabelNombreMoyen", "TLabel", "PanelListe", Empiler(8, 0).Taille(TPlacement::Reste, 16).EcartApres(8), {},
         TPoliceFiche(8, fsBold, "Arial"), clNone, 0, {{"Visible", "False"}}},
        {"CBChoixCreation", "TCheckBox", "PanelListe", Empiler(4, 8).Taille(TPlacement::Reste, 17).EcartApres(8),
         {"EcnCreationElementDossierCreerCommunication", "... ou cr\xC3\xA9" "ez une communication pour le dossier courant"},
         TPoliceFiche(8, fsBold, "Arial"), clNone, 2, {}, {{"OnClick", "CBChoixClick"}}},
        {"PAnelCommunication", "TPanel", "", Empiler().Taille(TPlacement::Reste, 0).ReduireAuContenu(), {}, {}, clNone, 0,
         {{"BevelOuter", "bvNone"}}},
    };
    // From here the lines are appended one at a time, since AjouterLigne adds several entries for
    // a row: the panel, the label, the control and, when named, the button. A panel comes before
    // the controls that name it as parent.
    AjouterLigne(d, "LigneDate", "LabelDate", {"EcnCreationElementDossierDate", "Date :"},
                 {"DTDateCourrier", "TDateTimePicker", "", {}, {}, TPoliceFiche(8, fsBold, "Arial")});
    // The list of the contact actions: sending or reception.
    d.push_back({"LigneSens", "TPanel", "PAnelCommunication", Empiler(6, 0).Taille(TPlacement::Reste, 20), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    // The left margin is 8 + 112 = 120, the label's margin and width in the other rows, so the
    // button lines up with their controls.
    d.push_back({"RBEnvoi", "TRadioButton", "LigneSens", EmpilerLigne(8 + kLargeurEtiquette, 2).Taille(90, 17),
                 {"EcnCreationElementDossierEnvoi", "Envoi"}, {}, clNone, 0, {}, {{"OnClick", "RBEnvoiReceptionClick"}}});
    // The literal is split after \xA9 because a hexadecimal escape takes in the hexadecimal digits
    // that follow it: the "c" of "ception" would otherwise become part of the escape. The checked
    // state set here gives way to RBEnvoi as soon as Preparer runs.
    d.push_back({"RBReception", "TRadioButton", "LigneSens", EmpilerLigne(8, 2).Taille(90, 17),
                 {"EcnCreationElementDossierReception", "R\xC3\xA9" "ception"}, {}, clNone, 0, {{"Checked", "True"}},
                 {{"OnClick", "RBEnvoiReceptionClick"}}});
    AjouterLigne(d, "LigneAction", "LabelAction", {"EcnCreationElementDossierTypeContact", "Type du contact :"},
                 Combo("ComboAction"));
    AjouterLigne(d, "LigneAgent", "LabelAgent", {"EcnCreationElementDossierRespAdministratif", "Resp. administratif :"},
                 Combo("CBAgent"), "BtnAgent", "BtnEditionEtSelectionClick");
    AjouterLigne(d, "LigneResponsable", "LabelResponsable", {"EcnCreationElementDossierRespEleve", "Resp. de l'\xC3\xA9l\xC3\xA8ve :"},
                 Combo("CBResponsable"));
    d.push_back({"PanelCommentaire", "TPanel", "", Empiler(6).Taille(TPlacement::Reste, 80), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    d.push_back({"LabelCommentaire", "TLabel", "PanelCommentaire", Empiler(0, 8).Taille(TPlacement::Reste, 16),
                 {"EcnCreationElementDossierSaisirCommentaire", "Saisissez un commentaire"}, TPoliceFiche(8, fsBold, "Arial")});
    d.push_back({"EditCommentaire", "TMemo", "PanelCommentaire", Empiler(0, 8).Taille(TPlacement::Reste, TPlacement::Reste).EcartApres(8)});
    // Of the dialog's width: it gives the stack its width, the rows taking what is left follow.
    d.push_back({"PanelBoutons", "TPanel", "", Empiler(4).Taille(384, 33), {}, {}, clNone, 0,
                 {{"BevelOuter", "bvNone"}}});
    // No click handler: the modal result closes the dialog, and ChoisirElementsDossier creates the
    // records afterwards from what the form still holds. ActualiserChoix enables or disables the
    // button, so a confirmation cannot come with nothing selected when a selection is needed.
    d.push_back({"BtnValider", "TButton", "PanelBoutons", BoutonBarre(), {"EcnCreationElementDossierAjouter", "Ajouter"}, {},
                 clNone, 0, {{"ModalResult", "mrOk"}}});
    d.push_back({"BtnAnnuler", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
                 {{"ModalResult", "mrCancel"}}});
    return d;
  }();
  return description;
}

using F = TFicheCreationElementDossier;
// The names the description uses, tied to the form's methods. PlacerFenetreElement is not an
// event: it is the computed placement the form's own line asks for, answered by PlaceFenetre.
const TGestionnairesFiche& Gestionnaires() {
  static const TGestionnairesFiche g = {
      {"RBEnvoiReceptionClick", &F::RBEnvoiReceptionClick},
      {"BtnEditionEtSelectionClick", &F::BtnEditionEtSelectionClick},
      {"CBChoixClick", &F::CBChoixClick},
      {"CBExtractionClick", &F::CBExtractionClick},
      PlaceurFenetre<F>("PlacerFenetreElement", &F::PlaceFenetre),
      {"ListeElementSurSelection", &F::ListeElementSurSelection},
      {"ListeElementSurRequeteSelection", &F::ListeElementSurRequeteSelection},
      {"ListeElementSurTrierColonnes", &F::ListeElementSurTrierColonnes},
      {"ListeElementMouseMove", &F::ListeElementMouseMove},
  };
  return g;
}

// Gives the record number stored with the selected line, or 0 when nothing is selected. The blank
// line of the staff combo is stored with 0 as well, so "no choice" has a single value for the
// caller.
uint32_t Choisi(const TComboBox& c) {
  return c.ItemIndex() < 0 ? 0 : uint32_t(c.Items().Objects(c.ItemIndex()));
}

}  // namespace

// Works in two steps, the communication and then the dossier element that refers to it. If the
// second fails the first is undone, so the user can start again without leaving a duplicate
// behind.
std::string CreerCommunicationDossier(uint32_t dossier, const TSaisieCommunicationDossier& s) {
  TArticleCommunication c{};
  // Fields not set below stay at zero. That matters for CourrierEnvoye:
  // DonnerCommunicationsConsultees takes zero there to mean a contact entered by hand and not born
  // of a letter.
  c.Eleve = s.Eleve;
  c.Date = s.Date;
  c.Action = s.Action;
  c.Agent = s.Agent;
  c.Interlocuteur.Ecrire(s.Interlocuteur.substr(0, kLongueurInterlocuteur));
  c.Commentaire.Ecrire(s.Commentaire.substr(0, kLongueurCommentaire));
  if (!CreerCommunication(c))
    return TexteCleVersEcran("EcnCreationElementDossierEchecCommunication", "La communication n'a pas pu \xEAtre cr\xE9\xE9" "e.");
  // Read at once, while the communication just created is still the table's current record. The
  // number serves both for the dossier element and for the removal if that element cannot be made.
  const uint32_t communication = TableCommunication().NumeroCourant();
  uint32_t element = 0;
  IPtr<IResultat> r(CreerElementDossier(dossier, 5, communication, false, 0, &element));
  // Both signs are needed: an element number was given back and the result, if there is one, is
  // not an error. A null result counts as no error.
  if (element != 0 && !(r && r->EstErreur())) return {};
  // No communication left outside the dossier it was made for.
  SupprimerCommunicationDeReference(communication);
  // The default texts given to TexteCleVersEcran are written in Windows-1252 bytes (\xE9), whereas
  // those of the form description are in UTF-8 (\xC3\xA9). Copying a text from one place to the
  // other means changing its escapes.
  std::string texte = TexteCleVersEcran("EcnCreationElementDossierEchecElement",
                                        "La communication n'a pas pu \xEAtre ajout\xE9" "e au dossier.");
  if (r && !r->DonnerMessage().empty()) texte += "\n" + TexteBaseVersEcran(r->DonnerMessage());
  return texte;
}

std::vector<TCourrierCandidat> DonnerCourriersCandidats(uint32_t eleve) {
  std::vector<TCourrierCandidat> v;
  // A table whose Xi() is null is treated as having no rows, here and in the other readers below,
  // so the dialog opens with an empty list instead of failing.
  if (TableCourrierEnvoye().Xi() == nullptr) return v;
  std::string nature, nomAction;
  // One action stands for every letter, so its code, its label and its direction are read once
  // before the walk. With no action (0) the texts stay empty and the letters are not marked as
  // received.
  const uint32_t action = TableActionDeSuivi().Xi() ? DonnerActionDeSuiviCourrier() : 0;
  bool recue = false;
  if (action != 0) {
    const TArticleActionDeSuivi a = CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), action);
    nature = TexteBaseVersEcran(a.Code.Lire());
    nomAction = TexteBaseVersEcran(a.Libelle.Lire());
    // Envoi at 0 marks a reception, the same convention as in RBEnvoiReceptionClick, where the
    // reception button lists the actions whose Envoi is 0.
    recue = a.Envoi == 0;
  }
  TTableDomaine::TPosition position(TableCourrierEnvoye());
  // The walk makes each letter current in turn, and the callback returns false to go on to the
  // next. The records are copied into candidates because the list is drawn long after the walk has
  // ended.
  ParcourirCourriersEnvoyesDe(GDC_Eleve, eleve, [&] {
    const TArticleCourrierEnvoye& c = CourrierEnvoyeCourant();
    TCourrierCandidat k;
    k.Courrier = TableCourrierEnvoye().NumeroCourant();
    k.Date = c.Date;
    k.Nature = nature;
    k.NomAction = nomAction;
    k.Action = action;
    k.Recue = recue;
    // The letter type may be unset or may no longer exist. The Lettre text then stays empty and
    // the letter is still offered.
    if (c.LettreType != 0 && TableLettreType().Xi() && TableLettreType().Existe(c.LettreType))
      k.Lettre = TexteBaseVersEcran(CopieArticle<TArticleLettreType>(TableLettreType(), c.LettreType).Libelle.Lire());
    k.TexteDate = TexteBaseVersEcran(DateCourteVersTexte(c.Date));
    // Cut to 40 before the conversion, while one character is one byte. Cutting the UTF-8 text
    // could split an accented letter, which takes two bytes there.
    k.Interlocuteur = TexteBaseVersEcran(c.Titre.Lire().substr(0, 40));
    v.push_back(std::move(k));
    return false;
  });
  std::stable_sort(v.begin(), v.end(), [](const TCourrierCandidat& a, const TCourrierCandidat& b) { return a.Date < b.Date; });
  return v;
}

// Lists what has been exchanged about the students given: the letters sent, then the contacts
// recorded without a letter. Unlike DonnerElementsCandidats, it merges the students into a single
// list by date.
std::vector<TCourrierCandidat> DonnerCommunicationsConsultees(const std::vector<uint32_t>& eleves) {
  std::vector<TCourrierCandidat> v;
  for (uint32_t eleve : eleves) {
    std::vector<TCourrierCandidat> courriers = DonnerCourriersCandidats(eleve);
    v.insert(v.end(), courriers.begin(), courriers.end());
    // The student's letters are already in the list at this point and stay there, even when there
    // is no communication table to read.
    if (TableCommunication().Xi() == nullptr) continue;
    TTableDomaine::TPosition position(TableCommunication());
    ParcourirCommunicationsEleve(eleve, false, [&] {
      const TArticleCommunication& c = CommunicationCourante();
      // A communication tied to a letter is passed over because DonnerCourriersCandidats has
      // already given that letter; it would otherwise appear twice.
      if (c.CourrierEnvoye != 0) return false;
      TCourrierCandidat k;
      k.Date = c.Date;
      if (c.Action != 0 && TableActionDeSuivi().Xi() && TableActionDeSuivi().Existe(c.Action)) {
        const TArticleActionDeSuivi a = CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), c.Action);
        k.Nature = TexteBaseVersEcran(a.Code.Lire()) + (a.Envoi == 0 ? " R" : "");
        k.NomAction = TexteBaseVersEcran(a.Libelle.Lire());
      }
      k.Lettre = "-";
      k.TexteDate = TexteBaseVersEcran(DateCourteVersTexte(c.Date));
      k.Interlocuteur = TexteBaseVersEcran(c.Interlocuteur.Lire().substr(0, 40));
      v.push_back(std::move(k));
      return false;
    });
  }
  // Sorted again over the whole list, as each student's rows were added in a block. With one
  // student's dates on the 3rd and the 10th and another's on the 5th, the result reads 3, 5, 10.
  // Equal dates keep the order of the students.
  std::stable_sort(v.begin(), v.end(), [](const TCourrierCandidat& a, const TCourrierCandidat& b) { return a.Date < b.Date; });
  return v;
}

// Treats the letters one by one: a failure adds a line to the text returned and the following
// letters are still tried. An empty text therefore means that each letter was filed.
std::string CreerCommunicationsDeCourriers(uint32_t dossier, const std::vector<uint32_t>& courriers) {
  std::string echecs;
  for (uint32_t courrier : courriers) {
    bool fait = false;
    // CreerCommunicationCourrierEnvoye takes no argument and works from the current letter, so it
    // has to run inside SurReference. If the letter cannot be reached the callback does not run,
    // `fait` stays false and the letter is reported as a failure.
    TableCourrierEnvoye().SurReference(courrier, [&] {
      if (!CreerCommunicationCourrierEnvoye()) return true;
      const uint32_t communication = TableCommunication().NumeroCourant();
      uint32_t element = 0;
      IPtr<IResultat> r(CreerElementDossier(dossier, 5, communication, false, 0, &element));
      fait = element != 0 && !(r && r->EstErreur());
      // Same undoing as in CreerCommunicationDossier: the communication is removed when its
      // dossier element could not be made.
      if (!fait) SupprimerCommunicationDeReference(communication);
      return true;
    });
    if (!fait)
      echecs += TexteCleVersEcran("EcnCreationElementDossierEchecCourrier", "Ce courrier n'a pas pu \xEAtre ajout\xE9 :") + " " +
                TexteBaseVersEcran(TableCourrierEnvoye().Existe(courrier)
                                       ? CopieArticle<TArticleCourrierEnvoye>(TableCourrierEnvoye(), courrier).Titre.Lire()
                                       : std::string()) +
                "\n";
  }
  return echecs;
}

namespace {

std::string UTF8(const std::string& base) { return TexteBaseVersEcran(base); }

// "1", "1,5" from hundredths.
std::string TexteCentiemes(int32_t centiemes) {
  // The whole part comes from the division, the decimals from the remainder: 100 gives "1" and
  // returns at the test below, 150 leaves 50 and gives "1,5" once the trailing zero is dropped.
  std::string t = std::to_string(centiemes / 100);
  const int32_t reste = std::abs(centiemes % 100);
  if (reste == 0) return t;
  // The leading zero keeps the hundredths in their place: 105 leaves 5, written "05", hence
  // "1,05". Without it the text would be "1,5", the same as for 150.
  std::string decimales = (reste < 10 ? "0" : "") + std::to_string(reste);
  while (!decimales.empty() && decimales.back() == '0') decimales.pop_back();
  return t + "," + decimales;
}

// The reason's code is "RA".
template <class A>
bool EstMotifRA(TTableDomaine& table, uint32_t motif) {
  // An unset reason, a missing table and a reason that no longer exists all answer false. The
  // record type is a template parameter because absences and late arrivals keep their reasons in
  // separate tables.
  if (motif == 0 || table.Xi() == nullptr || !table.Existe(motif)) return false;
  return CopieArticle<A>(table, motif).Code.Lire() == "RA";
}

// The elements of kind `genre` of the current student, in his walk's order.
void AjouterElementsEleve(uint8_t genre, uint32_t eleve, bool horsDossiers, std::vector<TElementCandidat>& v) {
  // Read from the student table's current record, as are the absence, late arrival and sanction
  // walks below, which are not given the student's number. DonnerElementsCandidats makes the
  // student current before calling.
  const std::string nom = UTF8(DonnerNomEleve(2));
  // Adds a row and returns it to be filled in, or returns null when the element is to be left out.
  // The pointer points into the vector and holds only until the next row is added, so each
  // callback finishes with it before returning.
  auto nouveau = [&](uint32_t element, TDateTime date, int64_t ordre) -> TElementCandidat* {
    // Sanctions escape this filter, and PreparerElements accordingly shows no filter box for them.
    // For the other kinds an element already in a dossier, whichever one, is dropped when
    // `horsDossiers` is set.
    if (horsDossiers && genre != GED_Sanction && EstElementDansUnDossier(genre, element)) return nullptr;
    TElementCandidat& k = v.emplace_back();
    k.Eleve = eleve;
    k.Element = element;
    k.Date = date;
    k.Ordre = ordre;
    k.NomEleve = nom;
    return &k;
  };
  switch (genre) {
    case GED_Absence:
      if (TableAbsence().Xi() == nullptr) return;
      ParcourirAbsencesEleve([&] {
        const TArticleAbsence a = AbsenceCourante();
        // The order key is the starting place itself and the date is derived from it, so two
        // absences that begin on the same day are still put in the order of their places.
        TElementCandidat* k = nouveau(TableAbsence().NumeroCourant(), DonnerDateDePlace(int32_t(a.PlaceDebut)), a.PlaceDebut);
        if (k == nullptr) return false;
        k->TexteDate = UTF8(DonnerTextePeriodeAbsence());
        k->Libelles[0] = UTF8(DonnerLibelleMotifAbsence(a.Motif));
        k->Libelles[1] = TexteCentiemes(a.DemiJournees);
        // The count is turned into a duration text only when it is above zero; an absence that
        // misses no lesson shows a dash, which reads better than an empty cell.
        const int32_t places = CompterCoursManquesAbsence();
        if (places > 0) NombrePlacesVersTexteDuree(places, k->Libelles[2]);
        else k->Libelles[2] = "-";
        k->Libelles[2] = UTF8(k->Libelles[2]);
        k->RA = EstMotifRA<TArticleMotifAbsence>(TableMotifAbsence(), a.Motif);
        return false;
      });
      return;
    case GED_Retard:
      if (TableRetard().Xi() == nullptr) return;
      ParcourirRetardsEleve([&] {
        const TArticleRetard r = RetardCourant();
        TElementCandidat* k = nouveau(TableRetard().NumeroCourant(), DonnerDateDePlace(int32_t(r.Place)), r.Place);
        if (k == nullptr) return false;
        k->TexteDate = UTF8("le " + DonnerTexteDateRetard(false) + " \xE0 " + DonnerTexteHeureRetard());
        k->Libelles[0] = UTF8(DonnerLibelleMotifRetard(r.Motif));
        // A duration of 0 means none was entered and shows as a dash; otherwise the number is
        // followed by the translated unit, as in "10 mn".
        k->Libelles[1] = r.Duree == 0 ? std::string("-")
                                      : std::to_string(r.Duree) + " " + UTF8(TraduireCleOuDefaut("KorRetardMn", "mn"));
        if (const uint32_t matiere = DonnerMatiereDuRetard(); matiere != 0)
          k->Libelles[2] = UTF8(DonnerLibelleMatiereDeReference(matiere, false));
        k->RA = EstMotifRA<TArticleMotifRetard>(TableMotifRetard(), r.Motif);
        return false;
      });
      return;
    case GED_Dispense:
      if (TableDispense().Xi() == nullptr) return;
      TableDispense().ParcourirNumeros(DonnerDispensesEleve(eleve), [&] {
        const TArticleDispense d = DispenseCourante();
        TElementCandidat* k = nouveau(TableDispense().NumeroCourant(), d.Debut, int64_t(std::floor(d.Debut)));
        if (k == nullptr) return false;
        k->TexteDate = UTF8("du " + DateCourteVersTexte(d.Debut) + " au " + DateCourteVersTexte(d.Fin));
        k->Libelles[0] = UTF8(DonnerLibelleMatiereDeReference(d.Matiere, false));
        k->Libelles[1] = UTF8(DonnerTexteDureeDispense());
        return false;
      });
      return;
    case GED_Punition:
      if (TablePunition().Xi() == nullptr) return;
      ParcourirPunitionsEleve(eleve, [&] {
        const TArticlePunition& p = PunitionCourante();
        const uint32_t numero = TablePunition().NumeroCourant();
        // The order key keeps the whole part of the date, that is the day without the time:
        // 45000.75 becomes 45000. Two punishments of one day are thus equal for the first sort and
        // keep the order of the walk, while Date keeps the full value for the sort by column.
        TElementCandidat* k = nouveau(numero, p.DateDemande, int64_t(std::floor(p.DateDemande)));
        if (k == nullptr) return false;
        k->TexteDate = UTF8(DateCourteVersTexte(p.DateDemande));
        k->Libelles[0] = UTF8(DonnerLibelleNaturePunitionDePunition());
        k->Libelles[1] = UTF8(DonnerLibelleObjetDossierPunition());
        k->Libelles[2] = UTF8(DonnerLibelleDemandeurPunitionCourante());
        // The one kind that fills the fourth label. The text can hold several dates, and
        // ListeElementMouseMove takes it from here for the cell's hint.
        if (TableProgrammationPunition().Xi()) k->Libelles[3] = UTF8(DonnerDatesExecutionProgrammations(numero));
        return false;
      });
      return;
    case GED_Sanction:
      if (TableSanction().Xi() == nullptr) return;
      ParcourirSanctionsEleveCourant([&] {
        const TArticleSanction s = SanctionCourante();
        TElementCandidat* k = nouveau(TableSanction().NumeroCourant(), s.DateSanction, int64_t(std::floor(s.DateSanction)));
        if (k == nullptr) return false;
        k->TexteDate = UTF8(DateCourteVersTexte(s.DateSanction));
        k->Libelles[0] = UTF8(DonnerNomNatureSanction(s));
        k->Libelles[1] = UTF8(DonnerNomObjetDossierSanction(s));
        k->Libelles[2] = UTF8(DonnerNomAgentSanction(s));
        return false;
      });
      return;
    // Other kinds give no rows here. Communications have their own candidates, read by
    // DonnerCourriersCandidats and DonnerCommunicationsConsultees.
    default:
      return;
  }
}

}  // namespace

// Gives the rows student by student, in the order of `eleves`, each student's rows sorted by their
// order key. The form then sorts them again according to the list's cursor.
std::vector<TElementCandidat> DonnerElementsCandidats(uint8_t genre, const std::vector<uint32_t>& eleves, bool horsDossiers) {
  std::vector<TElementCandidat> v;
  if (TableEleve().Xi() == nullptr) return v;
  TTableDomaine::TPosition position(TableEleve());
  for (uint32_t eleve : eleves) {
    // Marks where this student's rows begin, so that the sort below leaves the earlier students
    // alone. If the first student gave 3 rows, the second one's sort starts at index 3. A student
    // who cannot be reached adds nothing and the range is empty.
    const size_t debut = v.size();
    TableEleve().SurReference(eleve, [&] {
      AjouterElementsEleve(genre, eleve, horsDossiers, v);
      return true;
    });
    std::stable_sort(v.begin() + std::ptrdiff_t(debut), v.end(),
                     [](const TElementCandidat& a, const TElementCandidat& b) { return a.Ordre < b.Ordre; });
  }
  return v;
}

// The names are keys, not titles: TGestionElementsCandidats uses them to find a cell's text and
// TrierSelonCurseur to choose the sort. Libelle1 to Libelle4 stand for Libelles[0] to Libelles[3],
// whose meaning depends on the kind, so the columns here must agree with what AjouterElementsEleve
// puts in each label.
std::vector<TColonneCandidat> DonnerColonnesCandidats(uint8_t genre, bool plusieursEleves, bool avecMatiere) {
  std::vector<TColonneCandidat> c;
  if (plusieursEleves) c.push_back({"NomEleve", 174, "EcnCreationElementDossierNom", "Nom"});
  switch (genre) {
    case GED_Absence:
      c.insert(c.end(), {{"LibelleDate", 230, "EcnCreationElementDossierDate", "Date"},
                         {"Libelle1", 180, "EcnCreationElementDossierMotif", "Motif"},
                         {"Libelle2", 35, "EcnCreationElementDossierDemiJournees", "1/2 j"},
                         {"Libelle3", 80, "EcnCreationElementDossierHeuresCours", "heures cours"},
                         {"LibelleRA", 30, "EcnCreationElementDossierRA", "RA"}});
      break;
    case GED_Retard:
      c.insert(c.end(), {{"LibelleDate", 100, "EcnCreationElementDossierDate", "Date"},
                         {"Libelle1", 130, "EcnCreationElementDossierMotif", "Motif"},
                         {"Libelle2", 50, "EcnCreationElementDossierDuree", "Dur\xC3\xA9" "e"}});
      // Left out when the base has no lessons, as PreparerElements decides, since the subject of a
      // late arrival would then have nothing to show.
      if (avecMatiere) c.push_back({"Libelle3", 150, "EcnCreationElementDossierMatiere", "Mati\xC3\xA8re"});
      c.push_back({"LibelleRA", 30, "EcnCreationElementDossierRA", "RA"});
      break;
    case GED_Dispense:
      // The subject comes before the period here. PreparerElements puts the sort cursor on the
      // first column, so exemptions open sorted by subject, where the other kinds open sorted by
      // date, unless the student's name comes first.
      c.insert(c.end(), {{"Libelle1", 170, "EcnCreationElementDossierMatiere", "Mati\xC3\xA8re"},
                         {"LibelleDate", 180, "EcnCreationElementDossierPeriode", "P\xC3\xA9riode"},
                         {"Libelle2", 90, "EcnCreationElementDossierHeuresPerdues", "Heures perdues"}});
      break;
    case GED_Punition:
      c.insert(c.end(), {{"LibelleDate", 66, "EcnCreationElementDossierDate", "Date"},
                         {"Libelle1", 120, "EcnCreationElementDossierPunition", "Punition"},
                         {"Libelle2", 110, "EcnCreationElementDossierMotif", "Motif"},
                         {"Libelle3", 110, "EcnCreationElementDossierDemandeur", "Demandeur"},
                         {"Libelle4", 92, "EcnCreationElementDossierProgrammee", "Programm\xC3\xA9" "e le"}});
      break;
    case GED_Sanction:
      c.insert(c.end(), {{"LibelleDate", 66, "EcnCreationElementDossierDate", "Date"},
                         {"Libelle1", 120, "EcnCreationElementDossierSanction", "Sanction"},
                         {"Libelle2", 110, "EcnCreationElementDossierMotif", "Motif"},
                         {"Libelle3", 90, "EcnCreationElementDossierDecideur", "D\xC3\xA9" "cideur"}});
      break;
    default:
      break;
  }
  return c;
}

// Files the elements one by one and goes on after a failure. The text returned has one line per
// element refused, with the reason when the result gives one.
std::string CreerElementsDossier(uint32_t dossier, uint8_t genre, const std::vector<uint32_t>& elements) {
  std::string echecs;
  for (uint32_t element : elements) {
    uint32_t cree = 0;
    IPtr<IResultat> r(CreerElementDossier(dossier, genre, element, false, 0, &cree));
    if (cree != 0 && !(r && r->EstErreur())) continue;
    echecs += TexteCleVersEcran("EcnCreationElementDossierEchecAjout", "Un \xE9l\xE9ment n'a pas pu \xEAtre ajout\xE9 au dossier.");
    if (r && !r->DonnerMessage().empty()) echecs += " " + TexteBaseVersEcran(r->DonnerMessage());
    echecs += "\n";
  }
  return echecs;
}

// The list's cells from the candidate elements.
class TGestionElementsCandidats : public TGestionAffichageEnMemoire {
 public:
  explicit TGestionElementsCandidats(const std::vector<TElementCandidat>& candidats)
      : TGestionAffichageEnMemoire({"NomEleve", "LibelleDate", "Libelle1", "Libelle2", "Libelle3", "Libelle4", "LibelleRA"}),
        candidats_(candidats) {}
  void CompterLignes() override { NombreLignes = int32_t(candidats_.size()); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    // Positions count from 1. The list keeps at least one data row even with no candidate, so a
    // position beyond the vector is normal and gives an empty text.
    if (position < 1 || position > candidats_.size()) return;
    const TElementCandidat& k = candidats_[position - 1];
    // A label's name is recognised by its length of 8 and its last character: "Libelle3" gives '3'
    // - '1' = 2, hence Libelles[2]. LibelleDate and LibelleRA are longer and have their own
    // branches.
    if (nom == "NomEleve") texte = k.NomEleve;
    else if (nom == "LibelleDate") texte = k.TexteDate;
    else if (nom == "LibelleRA") texte = k.RA ? "RA" : "";
    else if (nom.size() == 8 && nom.rfind("Libelle", 0) == 0 && nom[7] >= '1' && nom[7] <= '4') texte = k.Libelles[nom[7] - '1'];
    // The candidates hold UTF-8 and the list expects its cells in the base's encoding, hence the
    // conversion back.
    texte = TexteEcranVersBase(texte);
  }

 private:
  // Refers to the form's own vector, so refilling or sorting Elements needs no new binding.
  // CompterLignes must be called after each refill, or NombreLignes keeps the old count.
  const std::vector<TElementCandidat>& candidats_;
};

// The list's cells from the candidate letters.
class TGestionCourriersCandidats : public TGestionAffichageEnMemoire {
 public:
  explicit TGestionCourriersCandidats(const std::vector<TCourrierCandidat>& candidats)
      : TGestionAffichageEnMemoire({"LibelleNatureCommunication", "Libelle1", "LibelleDate", "Libelle2"}), candidats_(candidats) {}
  void CompterLignes() override { NombreLignes = int32_t(candidats_.size()); }
  void DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) override {
    texte.clear();
    if (position < 1 || position > candidats_.size()) return;
    const TCourrierCandidat& k = candidats_[position - 1];
    // A column name not listed falls to the last branch and shows the correspondent, so a column
    // added to the list needs its own test here.
    const std::string& t = nom == "LibelleNatureCommunication" ? k.Nature
                           : nom == "Libelle1"                 ? k.Lettre
                           : nom == "LibelleDate"              ? k.TexteDate
                                                               : k.Interlocuteur;
    texte = TexteEcranVersBase(t);
  }

 private:
  const std::vector<TCourrierCandidat>& candidats_;
};

TFicheCreationElementDossier::~TFicheCreationElementDossier() = default;

TFicheCreationElementDossier::TFicheCreationElementDossier(TComponent* AOwner) : TForm(AOwner) {
  // Must come first: the ControleFiche calls below find by name the controls that this call
  // creates.
  ConstruireFiche(*this, Description(), Gestionnaires());
  PAnelCommunication = &ControleFiche<TPanel>(*this, "PAnelCommunication");
  PanelCommentaire = &ControleFiche<TPanel>(*this, "PanelCommentaire");
  PanelBoutons = &ControleFiche<TPanel>(*this, "PanelBoutons");
  LigneResponsable = &ControleFiche<TPanel>(*this, "LigneResponsable");
  DTDateCourrier = &ControleFiche<TDateTimePicker>(*this, "DTDateCourrier");
  ComboAction = &ControleFiche<TComboBox>(*this, "ComboAction");
  CBAgent = &ControleFiche<TComboBox>(*this, "CBAgent");
  CBResponsable = &ControleFiche<TComboBox>(*this, "CBResponsable");
  RBEnvoi = &ControleFiche<TRadioButton>(*this, "RBEnvoi");
  RBReception = &ControleFiche<TRadioButton>(*this, "RBReception");
  BtnAgent = &ControleFiche<TButton>(*this, "BtnAgent");
  BtnValider = &ControleFiche<TButton>(*this, "BtnValider");
  BtnAnnuler = &ControleFiche<TButton>(*this, "BtnAnnuler");
  EditCommentaire = &ControleFiche<TMemo>(*this, "EditCommentaire");
  EditCommentaire->MaxLength = kLongueurCommentaire;
  PanelListe = &ControleFiche<TPanel>(*this, "PanelListe");
  CBChoixSelection = &ControleFiche<TCheckBox>(*this, "CBChoixSelection");
  CBChoixCreation = &ControleFiche<TCheckBox>(*this, "CBChoixCreation");
  ListeTriee = &ControleFiche<TLumSortedStringList>(*this, "ListeElement");
  // Two objects for one list on screen: ListeTriee carries the sort cursor, ListeElement the rows,
  // the columns and the selection.
  ListeElement = ListeTriee->Liste();
  ListeElement->SetFixedCols(0);
  // At least two rows before one of them is fixed, so that a data row remains under the headings
  // even when the list is empty.
  ListeElement->SetRowCount(std::max(ListeElement->RowCount(), 2));
  ListeElement->SetFixedRows(1);
  PanelExtraction = &ControleFiche<TPanel>(*this, "PanelExtraction");
  CBExtraction = &ControleFiche<TCheckBox>(*this, "CBExtraction");
  gestionElements_ = std::make_unique<TGestionElementsCandidats>(Elements);
  gestion_ = std::make_unique<TGestionCourriersCandidats>(Candidats);
  std::vector<TColonneTexte> colonnes = {
      {"LibelleNatureCommunication", 60, "EcnCreationElementDossierNature", "Nature"},
      {"Libelle1", 100, "EcnCreationElementDossierLettre", "Lettre"},
      {"LibelleDate", 84, "EcnCreationElementDossierEnvoyeRecu", "Envoy\xC3\xA9/re\xC3\xA7u"},
      {"Libelle2", 118, "EcnCreationElementDossierInterlocuteur", "Interlocuteur"},
  };
  for (TColonneTexte& c : colonnes) c.AlignementTitre = DT_CENTER;
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& canvas) { canvas.Font.Style = fsBold; };
  // The nature: the contact action's picture, and 30 pixels further a red "R" for a received one.
  options.DessinerCellule = [this](TCanvas& canvas, const std::string& colonne, uint32_t position, const TRect& r) {
    // Returning false leaves the cell to the ordinary text drawing. That covers the other columns
    // and also the empty row shown when there is no candidate.
    if (colonne != "LibelleNatureCommunication" || position < 1 || position > Candidats.size()) return false;
    const TCourrierCandidat& k = Candidats[position - 1];
    canvas.FillRect(r);
    DessinerIconeActionDeSuivi(canvas, {r.Left, r.Top, r.Left + 2 * CoteImageFenetrePrincipale, r.Bottom}, k.Action);
    if (k.Recue) {
      canvas.Font.Color = clRed;
      canvas.Font.Style = fsBold | fsItalic;
      TRect recue{r.Left + 30, r.Top, r.Right, r.Bottom};
      canvas.DrawText("R", recue, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    return true;
  };
  // The letters' columns are the default, used by Preparer and PreparerConsultation.
  // PreparerElements removes them and declares those of its kind.
  DeclarerColonnesTexte(*ListeElement, *gestion_, colonnes, options);
}

// Sets the dialog up for adding to one student's dossier, either letters already sent or a new
// communication. It leaves Genre alone; ActualiserChoix and the hints tell this use apart by that
// field.
void TFicheCreationElementDossier::Preparer(uint32_t eleve) {
  Eleve = eleve;
  // The staff: an empty line, then every staff member but the regional inspectors.
  TItemsCombo& agents = CBAgent->Items();
  agents.Clear();
  agents.Add(" ", 0);
  if (TableAgent().Xi()) {
    TTableDomaine::TPosition position(TableAgent());
    ParcourirAgentsNonInspecteurs([&] {
      agents.Add(TexteBaseVersEcran(DonnerNomAgentFormate(2, false, false)), intptr_t(TableAgent().NumeroCourant()));
      return false;
    });
  }
  CBAgent->SetItemIndex(0);
  // The guardians: a blank line, then guardian persons 1 and 2 when named; hidden without the first.
  TItemsCombo& responsables = CBResponsable->Items();
  responsables.Clear();
  responsables.Add(" ", 0);
  std::string premier, second;
  // The two guardian calls are not given the student's number: they read the student that
  // SurReference makes current.
  TableEleve().SurReference(eleve, [&] {
    DonnerCivilitePrenomNomResponsableEleve(1, premier);
    DonnerCivilitePrenomNomResponsableEleve(2, second);
    return true;
  });
  if (!premier.empty()) responsables.Add(TexteBaseVersEcran(premier), 1);
  if (!second.empty()) responsables.Add(TexteBaseVersEcran(second), 2);
  CBResponsable->SetItemIndex(0);
  // Saisie looks at this visibility. With no first guardian named the row is hidden and no
  // correspondent is recorded, even if the second one has a name.
  LigneResponsable->SetVisible(!premier.empty());
  RBEnvoi->SetChecked(true);
  // Called directly to fill the date and the actions, so that the filling does not depend on
  // SetChecked raising the click event.
  RBEnvoiReceptionClick(RBEnvoi);
  // The letters sent for the student, by date (the sort cursor's column); a new contact chosen
  // first.
  Candidats = DonnerCourriersCandidats(eleve);
  // The count must be renewed before the rows are refreshed, as the refresh goes by the manager's
  // NombreLignes.
  gestion_->CompterLignes();
  ActualiserLignesTexte(*ListeElement, *gestion_);
  ListeTriee->DefinirColonneTri(1, "LibelleDate");
  PanelListe->SetVisible(!Candidats.empty());
  CBChoixCreation->SetChecked(true);
  // Unticks the other box, turns off selection in the list, enables the entry fields and refreshes
  // the confirm button, so the form opens in a consistent state.
  CBChoixClick(CBChoixCreation);
}

// Sets the dialog up for reading. The entry fields, both choice boxes and the confirm button are
// hidden, which leaves the cancel button, renamed to close. The result is then not mrOk and
// ChoisirElementsDossier creates nothing.
void TFicheCreationElementDossier::PreparerConsultation(const std::vector<uint32_t>& eleves) {
  Candidats = DonnerCommunicationsConsultees(eleves);
  gestion_->CompterLignes();
  ActualiserLignesTexte(*ListeElement, *gestion_);
  ListeTriee->DefinirColonneTri(1, "LibelleDate");
  ChoixSelectionCommunication = false;
  ListeElement->SetLumOptions(TLumOptions(0));
  for (TControl* c : {static_cast<TControl*>(CBChoixSelection), static_cast<TControl*>(CBChoixCreation),
                      static_cast<TControl*>(PAnelCommunication), static_cast<TControl*>(PanelCommentaire),
                      static_cast<TControl*>(BtnValider)})
    c->SetVisible(false);
  // Shown even with no rows, unlike in Preparer, since the list is all this use has to show.
  PanelListe->SetVisible(true);
  BtnAnnuler->SetCaption(TexteCleVersEcran("KorConstFermer", "Fermer"));
  ReplacerControles(*this);
}

// Sets the dialog up for the kinds other than communications. Mode 0 is for reading and hides the
// confirm button; mode 2 lets several rows be selected and may offer the filter box.
void TFicheCreationElementDossier::PreparerElements(uint8_t genre, const std::vector<uint32_t>& eleves, uint8_t mode) {
  Genre = genre;
  ElevesListes = eleves;
  ChoixSelectionCommunication = mode == 2;
  const bool avecMatiere = TableCours().Xi() != nullptr && TableCours().Nombre() > 0;
  std::vector<TColonneTexte> colonnes;
  for (const TColonneCandidat& c : DonnerColonnesCandidats(genre, eleves.size() > 1, avecMatiere))
    colonnes.push_back({c.Nom, c.Largeur, c.Cle, c.Titre, false, DT_CENTER, DT_LEFT});
  TOptionsColonnesTexte options;
  options.PreparerTitre = [](TCanvas& canvas) { canvas.Font.Style = fsBold; };
  // The "RA" mark is the main window's check mark, centred.
  options.DessinerCellule = [this](TCanvas& canvas, const std::string& colonne, uint32_t position, const TRect& r) {
    if (colonne != "LibelleRA") return false;
    canvas.FillRect(r);
    if (position >= 1 && position <= Elements.size() && Elements[position - 1].RA)
      DessinerImageFenetrePrincipale(canvas, (r.Left + r.Right - CoteImageFenetrePrincipale) / 2,
                                     (r.Top + r.Bottom - CoteImageFenetrePrincipale) / 2, TImageFenetrePrincipale::Coche);
    return true;
  };
  // The kind's columns in place of the letters' the form declared.
  ListeElement->ViderSelection();
  ListeElement->SupprimerColonnes();
  // Set before the list is filled: TrierSelonCurseur goes by this flag to decide whether it
  // reorders Elements or Candidats.
  elementsAffiches_ = true;
  DeclarerColonnesTexte(*ListeElement, *gestionElements_, colonnes, options);
  ListeElement->SetLumOptions(mode == 2 ? TLumOptions(AvecMultiSelec) : TLumOptions(0));
  for (TControl* c : {static_cast<TControl*>(CBChoixSelection), static_cast<TControl*>(CBChoixCreation),
                      static_cast<TControl*>(PAnelCommunication), static_cast<TControl*>(PanelCommentaire)})
    c->SetVisible(false);
  static const char* const kCles[3][2] = {
      {"EcnCreationElementDossierCBExtractionAbsence", " Afficher uniquement les absences qui ne sont dans aucun dossier"},
      {"EcnCreationElementDossierCBExtractionRetard", " Afficher uniquement les retards qui ne sont dans aucun dossier"},
      {"EcnCreationElementDossierCBExtractionDispense", " Afficher uniquement les dispenses qui ne sont dans aucun dossier"}};
  static const char* const kCleExtractionPunition[2] = {
      "EcnCreationElementDossierCBExtractionPunition", " Afficher uniquement les punitions qui ne sont dans aucun dossier"};
  // The first three kinds index the table directly, so its rows must stay in the order absence,
  // late arrival, exemption. Punishments have a text of their own, and a kind without one, such as
  // sanctions, gets a null pointer and therefore no filter box.
  const char* const* cle = genre <= GED_Dispense ? kCles[genre] : genre == GED_Punition ? kCleExtractionPunition : nullptr;
  PanelExtraction->SetVisible(mode == 2 && cle != nullptr);
  if (cle != nullptr) CBExtraction->SetCaption(TexteCleVersEcran(cle[0], cle[1]));
  // Read-only, when every student listed has one class over the year: that class's average.
  TLabel& moyenne = ControleFiche<TLabel>(*this, "LabelNombreMoyen");
  // ClasseCommuneDesEleves is asked only when reading; 0 means there is no common class and hides
  // the average.
  const uint32_t classe = mode == 0 ? ClasseCommuneDesEleves(eleves) : 0;
  moyenne.SetVisible(classe != 0 && genre < NOMBRE_GENRES_ELEMENT);
  if (moyenne.Visible()) moyenne.SetCaption("  " + TexteBaseVersEcran(TexteMoyenneElementsClasse(genre, classe)));
  if (mode == 0) {
    BtnValider->SetVisible(false);
    BtnAnnuler->SetCaption(TexteCleVersEcran("KorConstFermer", "Fermer"));
  }
  // Comes after the settings above because it reads them: the kind, the students, and whether the
  // filter box is shown.
  RemplirElements();
  // The sort cursor on the first column shown.
  if (!colonnes.empty()) ListeTriee->DefinirColonneTri(1, colonnes.front().Nom);
}

// Reads the tables again and rebuilds the rows, then fits the dialog to them. It runs at the
// opening and each time the filter box is clicked.
void TFicheCreationElementDossier::RemplirElements() {
  Elements = DonnerElementsCandidats(Genre, ElevesListes, PanelExtraction->Visible() && CBExtraction->Checked());
  gestionElements_->CompterLignes();
  // Emptied before the sort. The selected row numbers belong to the previous contents, and
  // TrierLignesCandidats would carry them over to unrelated elements.
  ListeElement->ViderSelection();
  TrierSelonCurseur();
  ActualiserLignesTexte(*ListeElement, *gestionElements_);
  PanelListe->SetVisible(!Elements.empty());
  // With nothing to offer the caption says so.
  static const char* const kVides[3][2] = {{"EcnCreationElementDossierPasAbsence", "Aucune absence"},
                                           {"EcnCreationElementDossierPasRetard", "Aucun retard"},
                                           {"EcnCreationElementDossierPasDispense", "Aucune dispense"}};
  // The caption changes only when the filter box is absent. With the box shown, an empty list may
  // just mean that each element is already in a dossier, and "none" would be false.
  if (Elements.empty() && Genre <= GED_Dispense && !PanelExtraction->Visible())
    SetCaption(TexteCleVersEcran(kVides[Genre][0], kVides[Genre][1]));
  // The dialog as wide as the list's columns need, 384 at least; the list as high as its rows, 400
  // at most.
  const int32_t largeur = std::max(384, ListeElement->CalculerLargeurTotale() + GetSystemMetrics(SM_CXVSCROLL) + 16);
  DefinirTailleEmpilee(*this, *PanelBoutons, largeur, 33);
  // With the description's row height of 19, each row counts for 20: 10 rows give 28 + 200 + 7 =
  // 235, and from 19 rows on (415) the limit of 400 applies. An empty list counts as one row. The
  // sort panel's height is added after the limit.
  const int32_t hauteur =
      std::min(28 + (ListeElement->DefaultRowHeight() + 1) * std::max<int32_t>(1, int32_t(Elements.size())) + 7, 400);
  DefinirTailleEmpilee(*this, *ListeTriee, TPlacement::Reste, hauteur + ListeTriee->PanneauTri()->Height());
  // Decided again, this time with the filter box taken into account. If the filter hides each
  // element the panel must stay, or the user could no longer reach the box to untick it.
  PanelListe->SetVisible(!Elements.empty() || PanelExtraction->Visible());
  ActualiserChoix();
  // Twice: the dialog takes the list's width from the first, its rows span it in the second.
  ReplacerControles(*this);
  ReplacerControles(*this);
}

void TFicheCreationElementDossier::CBExtractionClick(TComponent*) { RemplirElements(); }

void TFicheCreationElementDossier::ListeElementMouseMove(TComponent* Sender, TShiftState, int32_t X, int32_t Y) {
  ListeElement->ShowHint = true;
  AfficherBulleCelluleTronqueeParMethode(Sender, X, Y, [this](int32_t position, int32_t ligne, std::string& nom) {
    // The hint is cleared at each call so that the text of the cell left behind does not linger on
    // a cell that has none of its own.
    ListeElement->Hint.clear();
    std::string colonne;
    ListeElement->DonnerNomColonneAPosition(position, colonne);
    nom = colonne;
    if (Genre == GED_Communication && colonne == "LibelleNatureCommunication" && ligne >= 1 &&
        size_t(ligne) <= Candidats.size()) {
      // Always shown: the cell holds only the action's code.
      ListeElement->Hint = Candidats[size_t(ligne) - 1].NomAction;
      nom.clear();
    } else if (Genre == GED_Punition && colonne == "Libelle4" && ligne >= 1 && size_t(ligne) <= Elements.size()) {
      ListeElement->Hint = Elements[size_t(ligne) - 1].Libelles[3];
    }
  });
}

// The numbers of the selected elements. Selected rows 2 and 5 give Elements[1] and Elements[4],
// which holds because each sort moves the selection with the rows. The bounds test leaves out the
// empty row of a list without elements.
std::vector<uint32_t> TFicheCreationElementDossier::ElementsChoisis() const {
  std::vector<uint32_t> v;
  for (int32_t i = 1; i <= ListeElement->DonnerNombreLignesSelectionnees(); ++i) {
    const int32_t ligne = ListeElement->DonnerLigneSelectionnee(i);
    if (ligne >= 1 && size_t(ligne) <= Elements.size()) v.push_back(Elements[size_t(ligne) - 1].Element);
  }
  return v;
}

// The width is that of the button panel, set by RemplirElements, plus the window's borders: with a
// panel of 384 and borders of 16 in all, 400. The height of 4000 is just ample room, as the form's
// placement is then reduced to its contents.
TRect TFicheCreationElementDossier::PlaceFenetre() {
  return Bounds(Left(), Top(), PanelBoutons->Width() + Width() - ClientWidth(), 4000);
}

// The two boxes answer each other: the one clicked sets the other to its opposite. The letters
// can be selected only with the first, the new contact's fields entered only with the second.
void TFicheCreationElementDossier::CBChoixClick(TComponent* Sender) {
  // Changing the other box below can raise its own click and come back here. The flag makes that
  // second call return at once, so only the box the user clicked decides.
  if (choixEnCours_) return;
  choixEnCours_ = true;
  if (Sender == CBChoixSelection) CBChoixCreation->SetChecked(!CBChoixSelection->Checked());
  else CBChoixSelection->SetChecked(!CBChoixCreation->Checked());
  choixEnCours_ = false;
  ChoixSelectionCommunication = CBChoixSelection->Checked();
  ListeElement->SetLumOptions(ChoixSelectionCommunication ? TLumOptions(AvecMultiSelec) : TLumOptions(0));
  // Rows selected earlier are dropped when the choice goes back to a new contact, so none stays
  // highlighted in a list that no longer accepts selection.
  if (!ChoixSelectionCommunication) ListeElement->ViderSelection();
  ListeElement->InvaliderListe();
  for (TControl* c : {static_cast<TControl*>(PAnelCommunication), static_cast<TControl*>(EditCommentaire)})
    c->SetEnabled(!ChoixSelectionCommunication);
  ActualiserChoix();
  ReplacerControles(*this);
}

void TFicheCreationElementDossier::ListeElementSurSelection(TComponent*) { ActualiserChoix(); }
// Letters are selected only when they are the choice.
bool TFicheCreationElementDossier::ListeElementSurRequeteSelection(TComponent*, TListCoord) {
  // Despite the field's name this also governs the other kinds: PreparerElements sets it for mode
  // 2, and it is false when the dialog is for reading.
  return ChoixSelectionCommunication;
}

// The rows have moved in the vector behind the list, so the list has to be redrawn. The selection
// has followed them, and the confirm button is refreshed from it.
void TFicheCreationElementDossier::ListeElementSurTrierColonnes(TLumSortedStringList*, TypeTrisChanges) {
  TrierSelonCurseur();
  ListeElement->InvaliderListe();
  ActualiserChoix();
}

namespace {

// `lignes` stably reordered by `avant`; the selected rows of `liste` follow their items.
template <class T, class Avant>
void TrierLignesCandidats(std::vector<T>& lignes, TLumStringList& liste, Avant avant) {
  // Sorts indices rather than items, which keeps track of where each row came from. With keys 10,
  // 3, 7 the order becomes 1, 2, 0; if row 1 was selected, its old index 0 is now at place 2 and
  // row 3 is selected in the end.
  std::vector<size_t> ordre(lignes.size());
  std::iota(ordre.begin(), ordre.end(), size_t{0});
  std::stable_sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) { return avant(lignes[a], lignes[b]); });
  // The selection is noted by old index before it is emptied further down; once the items have
  // moved, the row numbers no longer say which ones were chosen.
  std::vector<bool> choisie(lignes.size(), false);
  for (int32_t i = 1; i <= liste.DonnerNombreLignesSelectionnees(); ++i) {
    const int32_t ligne = liste.DonnerLigneSelectionnee(i);
    if (ligne >= 1 && size_t(ligne) <= lignes.size()) choisie[size_t(ligne) - 1] = true;
  }
  std::vector<T> triees;
  triees.reserve(lignes.size());
  // The items are moved out, leaving `lignes` hollow, so this has to come after the sort, whose
  // comparisons read them.
  for (const size_t i : ordre) triees.push_back(std::move(lignes[i]));
  lignes = std::move(triees);
  liste.ViderSelection();
  for (size_t i = 0; i < ordre.size(); ++i)
    if (choisie[ordre[i]]) liste.AjouterLigneSelectionnee(int32_t(i) + 1);
}

// Texts in the order of the base's keys (the screen's texts are UTF-8).
bool AvantTexte(const std::string& a, const std::string& b) {
  return ComparerTextesSansCasse(TexteEcranVersBase(a), TexteEcranVersBase(b)) < 0;
}

}  // namespace

void TFicheCreationElementDossier::TrierSelonCurseur() {
  const std::string colonne = ListeTriee->DonnerColonneTri(1);
  if (elementsAffiches_) {
    // The student's name, the date, or one of the labels ("LibelleRA" sorts on the fourth); any
    // other column leaves the order.
    if (colonne == "LibelleDate") {
      // Compared by the date value and not by the text shown, which begins with the day or with
      // words such as "du" and "le".
      TrierLignesCandidats(Elements, *ListeElement, [](const TElementCandidat& a, const TElementCandidat& b) { return a.Date < b.Date; });
      return;
    }
    int32_t libelle = -1;
    if (colonne == "LibelleRA") libelle = 3;
    else if (colonne.size() == 8 && colonne.rfind("Libelle", 0) == 0 && colonne[7] >= '1' && colonne[7] <= '3') libelle = colonne[7] - '1';
    if (colonne == "NomEleve")
      TrierLignesCandidats(Elements, *ListeElement,
                           [](const TElementCandidat& a, const TElementCandidat& b) { return AvantTexte(a.NomEleve, b.NomEleve); });
    else if (libelle >= 0)
      TrierLignesCandidats(Elements, *ListeElement, [libelle](const TElementCandidat& a, const TElementCandidat& b) {
        return AvantTexte(a.Libelles[libelle], b.Libelles[libelle]);
      });
    return;
  }
  // The letters: by date, or by the text of the column.
  if (colonne == "LibelleDate") {
    TrierLignesCandidats(Candidats, *ListeElement, [](const TCourrierCandidat& a, const TCourrierCandidat& b) { return a.Date < b.Date; });
    return;
  }
  // The return type is written out so that a reference is given back; a lambda without it would
  // return a copy of the text at each comparison.
  const auto texte = [colonne](const TCourrierCandidat& k) -> const std::string& {
    return colonne == "LibelleNatureCommunication" ? k.Nature : colonne == "Libelle1" ? k.Lettre : k.Interlocuteur;
  };
  // The lambda gives the correspondent for a name it does not know, so the names are checked
  // first. A column outside this list leaves the order as it is.
  if (colonne == "LibelleNatureCommunication" || colonne == "Libelle1" || colonne == "Libelle2")
    TrierLignesCandidats(Candidats, *ListeElement,
                         [&texte](const TCourrierCandidat& a, const TCourrierCandidat& b) { return AvantTexte(texte(a), texte(b)); });
}

void TFicheCreationElementDossier::ActualiserChoix() {
  // Preparer and PreparerConsultation do not set Genre, so this test relies on its initial value
  // being GED_Communication. For the other kinds there is nothing to enter, and at least one row
  // must be selected.
  if (Genre != GED_Communication) {
    BtnValider->SetEnabled(ListeElement->DonnerNombreLignesSelectionnees() > 0);
    return;
  }
  // A new contact can be confirmed at any time; letters need at least one selected row.
  BtnValider->SetEnabled(!ChoixSelectionCommunication || ListeElement->DonnerNombreLignesSelectionnees() > 0);
}

// The record numbers of the selected letters, ready for CreerCommunicationsDeCourriers. The list
// is empty when the user has chosen to enter a new contact.
std::vector<uint32_t> TFicheCreationElementDossier::CourriersChoisis() const {
  std::vector<uint32_t> v;
  if (!ChoixSelectionCommunication) return v;
  for (int32_t i = 1; i <= ListeElement->DonnerNombreLignesSelectionnees(); ++i) {
    const int32_t ligne = ListeElement->DonnerLigneSelectionnee(i);
    if (ligne >= 1 && size_t(ligne) <= Candidats.size()) v.push_back(Candidats[size_t(ligne) - 1].Courrier);
  }
  return v;
}

// The date to today and the actions of the chosen list, by label, the first selected.
void TFicheCreationElementDossier::RBEnvoiReceptionClick(TComponent*) {
  // Truncated to drop the time of day. Switching between sending and reception comes through here
  // too, and so puts a date the user had changed back to today.
  DTDateCourrier->SetDate(std::trunc(MaintenantCalendrier()));
  const uint8_t envoi = RBEnvoi->Checked() ? 1 : 0;
  TItemsCombo& actions = ComboAction->Items();
  actions.Clear();
  if (TableActionDeSuivi().Xi()) {
    TTableDomaine::TPosition position(TableActionDeSuivi());
    for (bool lu = LirePremierXi(TableActionDeSuivi().Xi(), 2); lu; lu = LireSuivantXi(TableActionDeSuivi().Xi(), 2)) {
      const TArticleActionDeSuivi& a = ActionDeSuiviCourante();
      // The record number goes in with the label, and Choisi reads it back from the selected line.
      // The walk through the table covers both directions, so the other one is dropped here.
      if (a.Envoi == envoi) actions.Add(TexteBaseVersEcran(a.Libelle.Lire()), intptr_t(TableActionDeSuivi().NumeroCourant()));
    }
  }
  // With no action for this direction nothing is selected, and Saisie then records action 0.
  ComboAction->SetItemIndex(actions.Count() > 0 ? 0 : -1);
}

// The staff selection; the chosen member selected in the combo.
void TFicheCreationElementDossier::BtnEditionEtSelectionClick(TComponent*) {
  // If the selection window is not confirmed the combo keeps its line. Otherwise
  // DonnerNumeroChoisi gives the number chosen there.
  if (!ChoisirPersonnel(BtnAgent)) return;
  TUtilitaireAffichageTableEnComboBox::SelectionnerArticle(DonnerNumeroChoisi(), *CBAgent);
}

// Gathers the fields for CreerCommunicationDossier, with the texts converted to the base's
// encoding, the form in which that function cuts them to length.
TSaisieCommunicationDossier TFicheCreationElementDossier::Saisie() const {
  TSaisieCommunicationDossier s;
  s.Eleve = Eleve;
  s.Date = DTDateCourrier->Date();
  s.Action = Choisi(*ComboAction);
  s.Agent = Choisi(*CBAgent);
  if (LigneResponsable->Visible() && CBResponsable->ItemIndex() > 0)
    s.Interlocuteur = TexteEcranVersBase(CBResponsable->Items()[CBResponsable->ItemIndex()]);
  s.Commentaire = TexteEcranVersBase(EditCommentaire->Text());
  return s;
}

// Returns 1 when the dialog was confirmed and everything was filed, 2 in the other cases. After a
// partial failure, say one element refused out of three, it returns 2 although the other two are
// in the dossier, so 2 does not mean that nothing has changed.
int32_t ChoisirElementsDossier(const std::string& Titre, uint8_t Genre, const std::vector<uint32_t>& Eleves, uint8_t Mode,
                               uint32_t Dossier) {
  const bool consultation = Mode == 0;
  if (FicheCreationElementDossier != nullptr || Eleves.empty()) return 2;
  // The condition depends on the mode: reading asks only that the kind can be consulted, while
  // adding asks that the kind can be added and that a dossier is given.
  if (consultation ? !EstGenreElementConsultable(Genre) : !EstGenreElementAjoutable(Genre) || Dossier == 0) return 2;
  if (RetirerFicheALiberer(FicheALiberer)) {
    delete FicheALiberer;
    FicheALiberer = nullptr;
  }
  auto* fiche = new TFicheCreationElementDossier(&Application());
  FicheCreationElementDossier = fiche;
  // Set before the preparation, because RemplirElements may replace the title with a text such as
  // "Aucune absence".
  if (!Titre.empty()) fiche->SetCaption(Titre);
  if (Genre != GED_Communication)
    fiche->PreparerElements(Genre, Eleves, Mode);
  else if (consultation)
    fiche->PreparerConsultation(Eleves);
  else
    fiche->Preparer(Eleves.front());
  // Returns once the dialog is closed. The form object is still there, and the selection and the
  // entered fields are read from it below, before it is handed over to be freed.
  const TModalResult resultat = fiche->ShowModal();
  std::string echec;
  if (resultat == mrOk && !consultation && Genre != GED_Communication)
    echec = CreerElementsDossier(Dossier, Genre, fiche->ElementsChoisis());
  else if (resultat == mrOk && !consultation)
    echec = fiche->ChoixSelectionCommunication ? CreerCommunicationsDeCourriers(Dossier, fiche->CourriersChoisis())
                                               : CreerCommunicationDossier(Dossier, fiche->Saisie());
  // Cleared before any message is shown, so the dialog counts as closed from here on and can be
  // opened again.
  FicheCreationElementDossier = nullptr;
  FicheALiberer = fiche;
  AjouterFicheALiberer(fiche, FicheALiberer);
  if (!echec.empty()) AfficherMessage(true, TexteEcranVersBase(echec), "", kmInformation, bmOk);
  return resultat == mrOk && echec.empty() ? 1 : 2;
}

void EnregistrerFicheCreationElementDossier() {
  EnregistrerDescriptionFiche("FicheCreationElementDossier", Description(), Gestionnaires());
}

}  // namespace korvale

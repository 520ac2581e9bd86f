/*
 * Paints, edits and maintains the list of follow-ups attached to absences, latenesses, missed
 * meals and boarding absences. The grid mirrors the working table ListeSuivis, whose current row
 * is shared state: painters, editors and commands move to a row with PositionnerLigneSuivi, mostly
 * under a TGardeLigneSuivi, then work on LigneSuiviCourante. A field edit is written to the
 * follow-up record first and copied into the working row once accepted. Expanding an event, adding
 * and deleting end in the page refresh installed by DefinirActualisationListeSuivis. Working rows
 * hold positions in sorted tables where records hold numbers, hence the conversions both ways.
 */
#include "screens/attendance/EcnAffListeSuivisParEleve.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorAbsenceCalculs.h"
#include "domain/schoollife/KorAbsenceInternat.h"
#include "domain/schoollife/KorAbsenceRepas.h"
#include "domain/schoollife/KorActionDeSuivi.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorRetard.h"
#include "domain/schoollife/KorSuivi.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveNoms.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "messaging/letters/KorLettreType.h"
#include "messaging/sms/KorSMSType.h"
#include "netbase/NetXiKor.h"
#include "platform/AffichageMessage.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/EcnDoubleSelection.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/attendance/EcnSaisieActionDeSuivi.h"
#include "screens/attendance/KorActionsSuivi.h"
#include "screens/attendance/KorAffListeSuivis.h"
#include "screens/general/ImagesFenetrePrincipale.h"
#include "screens/general/OngletsAffichage.h"
#include "toolkit/ui/Combos.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisie.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"
#include "ui/lists/LumStringList.h"
#include "ui/wait/Patience.h"
#include "users/Utilisateur.h"

namespace korvale {

// While this is false EleveGardeParFiltreSuivis lets every student through, whatever the choice
// below holds.
bool FiltreSuivisActif = false;
uint8_t ChoixFiltreSuivis = carAbsencesEtRetards;

namespace {

// Null until a page installs its refresh; ActualiserPageSuivis then does nothing.
void (*ActualisationListeSuivis)() = nullptr;

void ActualiserPageSuivis() {
  if (ActualisationListeSuivis) ActualisationListeSuivis();
}

std::string TexteSuivis(const char* cle, const char* defaut) { return TraduireCleOuDefaut(cle, defaut); }

void InformerSuivis(const char* cle, const char* defaut) {
  AfficherMessage(true, TexteSuivis(cle, defaut), "", kmInformation, bmOk);
}

// The current row kept for a scope: the table comes back on it on every way out.
class TGardeLigneSuivi {
 public:
  // Keeps the row's number rather than its position, so the row is found again even if others were
  // added or removed meanwhile. 0 stands for no table or no current row.
  TGardeLigneSuivi() : numero_(ListeSuivis ? DonnerNumeroCourantXi(ListeSuivis) : 0) {}
  ~TGardeLigneSuivi() {
    // A row deleted during the scope is not looked for: the table then stays where it is.
    if (ListeSuivis && numero_ != 0 && EstArticleXi(ListeSuivis, numero_)) LireArticleXi(ListeSuivis, numero_);
  }
  // Not copyable, since a copy would move the table back a second time when it dies.
  TGardeLigneSuivi(const TGardeLigneSuivi&) = delete;
  TGardeLigneSuivi& operator=(const TGardeLigneSuivi&) = delete;

 private:
  uint32_t numero_;
};

// Writes the working copy back over the current row.
void EcrireLigneSuivi(const TLigneSuivi& l) {
  // The write goes to whichever row is current, so the caller must still stand on the row that `l`
  // was copied from.
  LigneSuiviCourante() = l;
  ModifierXi(ListeSuivis);
}

// The follow-up record of the current row made current (false when it has none).
bool LireSuiviLigne() {
  // A row may carry no follow-up (0), or one deleted since the working table was filled; both give
  // false without reading.
  const uint32_t suivi = LigneSuiviCourante().Suivi;
  return suivi != 0 && TableSuivi().Xi() != nullptr && TableSuivi().Existe(suivi) &&
         LireArticleXi(TableSuivi().Xi(), suivi);
}

// A change of the current row's follow-up written through `modifier` (a copy of the record);
// false when the base refuses it.
bool ModifierSuiviLigne(const std::function<void(TArticleSuivi&)>& modifier) {
  // The record is read again first, so `modifier` changes its present content and the fields it
  // does not touch are kept.
  if (!LireSuiviLigne()) return false;
  TArticleSuivi s = SuiviCourant();
  modifier(s);
  // Must stay alive across the write; the other writes to records in this unit are made under such
  // an object too.
  TModificationBase modification;
  return ModifierSuivi(s);
}

// The event's settled flag, the table's position kept.
void LireEvenement(uint8_t genre, uint32_t numero, const std::function<void()>& lire) {
  // Finds the event's table from its kind and makes the event current just while `lire` runs. When
  // the table or the event is absent `lire` is not called, so whatever the caller initialised
  // stays as it was.
  TTableDomaine* t = DonnerTableDomaine(ExtensionSourceSuivi(genre));
  if (t == nullptr || t->Xi() == nullptr || !t->Existe(numero)) return;
  TTableDomaine::TPosition p(*t);
  if (LireArticleXi(t->Xi(), numero)) lire();
}

uint32_t AgentConnecte() {
  // 0 when the staff table is not available; callers then leave the staff member as he is.
  return DonnerTableDomaine(".AGE") == nullptr ? 0 : DonnerArticleAgentDeUtilisateur(G_CodeUtilisateurConnecte);
}

// The student's guardian person 1 as a follow-up's interlocutor ("" when none).
std::string InterlocuteurPersonne1(uint32_t eleve) {
  // Cut to 80, the length SaisirInterlocuteurSuivi also allows.
  for (const TElementActionSuivi& p : ListerResponsablesEleveSuivi(eleve))
    if (p.Ordre == 1) return p.Texte.substr(0, 80);
  return {};
}

bool EstActionEnvoi(uint32_t action) {
  // Decides on which side AjouterSuivi files a new follow-up. No action, or one no longer in the
  // table, counts as a response.
  TTableDomaine& t = TableActionDeSuivi();
  return action != 0 && t.Xi() != nullptr && t.Existe(action) &&
         CopieArticle<TArticleActionDeSuivi>(t, action).Envoi != 0;
}

std::string LibelleAction(uint32_t position) {
  // `position` comes from a working row, so it is turned into a record number before the label can
  // be read; 0 means no action.
  const uint32_t action = NumeroAPositionSuivis(".ADS", 1, position);
  if (action == 0) return {};
  return CopieArticle<TArticleActionDeSuivi>(TableActionDeSuivi(), action).Libelle.Lire();
}

// A date of 0 means not entered and shows as an empty text.
std::string TexteDate(double date) { return date > 0 ? DateCourteVersTexte(date) : std::string(); }

// ---------------------------------------------------------------- painters

// The event row: the kind's colour across every column, the add and expand icons, the text.
void DessinerLigneEvenement(TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState etat) {
  const TLigneSuivi l = LigneSuiviCourante();
  TCanvas& c = liste->Canvas();
  c.Font.Style = fsBold;
  c.Font.Color = clBlack;
  // On a selected row the brush keeps the colour the list has set. The cell painters below follow
  // the same rule.
  if (!(etat & gdSelected)) c.Brush.Color = CouleurEvenementSuivi(l.Genre);
  // The whole row but the settled column, whichever of its cells is repainted.
  const TRect ligne = EtendueCellules(*liste, col, row, r, 0, liste->ColCount() - 2, row, row);
  PeindreSurEtendue(c, r, ligne, [&](const TRect& e) {
    c.FillRect(e);
    const int32_t y = (e.Top + e.Bottom - CoteImageFenetrePrincipale) / 2;
    if (AvecModificationSuivis()) {
      // The add icon starts one pixel in, and CliquerListeSuivis takes a click at x from 1 to 18
      // as a click on it. Moving the icon means changing that test too.
      DessinerImageFenetrePrincipale(c, e.Left + 1, y, TImageFenetrePrincipale::AjoutElement);
      if (!EstEvenementSansSuivi()) DessinerImageFenetrePrincipale(c, e.Left + 20, y, TImageFenetrePrincipale::Detail);
    }
    // The text starts 40 pixels in even when no icon is drawn, so event rows look the same with or
    // without the right to modify.
    TRect texte{e.Left + 40, e.Top, e.Right, e.Bottom};
    DessinerTexteCelluleTransparent(c, texte, 0, 2, TexteBaseVersEcran(DonnerTexteEvenementSuivi(ElevesSelectionnesAbsRet().size() > 1)),
                                    DT_LEFT | DT_SINGLELINE);
  }, true);
}

// Returns one painter per column; the name is captured by value because the painter outlives this
// call.
TPeintreColonne PeintreSuivi(const std::string& nom) {
  return [nom](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState etat) {
    // A repaint can come while an editor or a dialog is working on the current row; without this
    // guard the edit would then be written to the last row painted.
    TGardeLigneSuivi garde;
    TCanvas& c = liste->Canvas();
    // Grid rows count from 0 and include the titles: with two title rows, grid row 2 is row 1 of
    // the table. A row beyond the table is painted blank.
    if (!PositionnerLigneSuivi(row - liste->FixedRows() + 1)) {
      c.Brush.Color = clWhite;
      c.FillRect(r);
      return;
    }
    const TLigneSuivi l = LigneSuiviCourante();
    if (l.EstEntete) {
      if (nom != "ColRA") {
        DessinerLigneEvenement(liste, col, row, r, etat);
        return;
      }
      // The settled column stays its own cell on the event row.
      c.Font.Style = fsBold;
      c.Font.Color = clBlack;
      if (!(etat & gdSelected)) c.Brush.Color = CouleurEvenementSuivi(l.Genre);
      DessinerTexteCellule(c, r, 2, 2, EstEvenementRegle() ? TexteCleVersEcran("EcnAffGrilleAbsRetEleveRA", "R.A.") : "",
                           DT_CENTER | DT_SINGLELINE);
      return;
    }
    const bool regle = EstEvenementRegle();
    // The response cells get their own background while the event is not settled.
    const bool reponse = nom == "ColDateReponse" || nom == "ColActionReponse" || nom == "ColAgentReponse" ||
                         nom == "ColInterlocuteurReponse";
    c.Font.Style = 0;
    c.Font.Color = clBlack;
    if (!(etat & gdSelected)) {
      // Later tests override earlier ones: white or settled first, then the response colour, then
      // the settled colour again for the letter and settled columns, which cannot be edited on a
      // follow-up, and for an outgoing action tied to a letter or SMS template.
      c.Brush.Color = regle ? kCouleurSuiviRegle : clWhite;
      if (reponse && !regle) c.Brush.Color = kCouleurReponseNonReglee;
      if (nom == "ColLettre" || nom == "ColRA" || (nom == "ColAction" && (l.ModeleLettre != 0 || l.ModeleSMS != 0)))
        c.Brush.Color = kCouleurSuiviRegle;
    }
    std::string texte;
    if (nom == "ColDate") texte = TexteDate(l.DateEnvoi);
    else if (nom == "ColDateReponse") texte = TexteDate(l.DateReponse);
    else if (nom == "ColAction" || nom == "ColActionReponse") {
      // The action is shown as an icon, so the background is filled here and the text drawing
      // below is skipped.
      c.FillRect(r);
      DessinerIconeActionDeSuivi(c, r, NumeroAPositionSuivis(".ADS", 1, nom == "ColAction" ? l.ActionEnvoi : l.ActionReponse));
      return;
    } else if (nom == "ColLettre") {
      if (l.Suivi != 0) {
        // The same column shows an SMS template or a letter template. The row's action decides
        // which table its position refers to.
        const bool sms = l.ActionEnvoi != 0 && NumeroAPositionSuivis(".ADS", 1, l.ActionEnvoi) == DonnerActionSMSDeSuivi();
        texte = sms ? DonnerLibelleSMSTypeDeReference(NumeroAPositionSuivis(".STY", 3, l.ModeleSMS))
                    : DonnerLibelleLettreType(NumeroAPositionSuivis(".LTY", 3, l.ModeleLettre));
      }
    } else if (nom == "ColAgent" || nom == "ColAgentReponse") {
      // A position that leads to no staff member gives 0 and leaves the cell empty.
      const uint32_t agent = NumeroAPositionSuivis(".AGE", 1, nom == "ColAgent" ? l.AgentEnvoi : l.AgentReponse);
      if (agent != 0) texte = DonnerNomAgentFormateDeArticle(agent, 2, false, false);
    } else if (nom == "ColInterlocuteur") texte = l.InterlocuteurEnvoi.Lire();
    else if (nom == "ColInterlocuteurReponse") texte = l.InterlocuteurReponse.Lire();
    else if (nom == "ColCommentaire") texte = l.Commentaire.Lire();
    // The texts gathered above are in the base's encoding and are converted once, here.
    DessinerTexteCellule(c, r, 2, 2, TexteBaseVersEcran(texte), DT_LEFT | DT_SINGLELINE);
  };
}

// The two header rows: "Envoi" over the outgoing columns, "Réponse" over the response ones; the
// comment and the settled mark span both rows.
TPeintreColonne PeintreTitreSuivi(const char* cle, const char* defaut, const char* groupeCle, const char* groupe) {
  // The lambda copies the pointers, not the texts, so the arguments must live as long as the list;
  // the caller passes string literals.
  return [=](TLumStringList* liste, int32_t col, int32_t row, TRect& r, TListLumDrawState) {
    TCanvas& c = liste->Canvas();
    c.Font.Style = fsBold;
    c.Font.Color = clBlack;
    c.Brush.Color = liste->FixedColor();
    // A column's own title on the second row (the comment and the settled mark leave the first
    // row blank); a group's title across its columns on the first.
    if (row == 1 || groupe == nullptr) {
      // Row 1 carries the column's own title. A column without a group reaches this point on row 0
      // too, and is just filled.
      if (row == 1) DessinerTexteCellule(c, r, 2, 2, TexteCleVersEcran(cle, defaut), DT_CENTER | DT_SINGLELINE);
      else c.FillRect(r);
      return;
    }
    std::string nom;
    // Columns are numbered from 0 in the painter and from 1 in this lookup.
    liste->DonnerNomColonneAPosition(col + 1, nom);
    const std::string texte = TexteCleVersEcran(groupeCle, groupe);
    PeindreTitreSurEtendue(*liste, nom, col, row, r, [&](const TRect& e) { DessinerTexteCentre(c, e, texte, true); });
  };
}

// ---------------------------------------------------------------- editors

// What an edit of an empty part does: its action chosen first (a response then cancels the
// programmed letter). True when the part was empty.
bool ChoisirPourPartieVide(TLumStringList& liste, bool envoi) {
  if (!EstPartieVide(envoi)) return false;
  // The two flags offer actions of the wanted direction only. True is returned below even when the
  // choice was cancelled, so the caller never goes on to edit a part that has no action.
  if (ChoisirEtAppliquerAction(liste, envoi, !envoi, 0, envoi, true) && !envoi) TraiterCourrierProgramme(true);
  return true;
}

void SaisirDateSuivi(TLumStringList& liste, int32_t col, int32_t row, bool envoi) {
  // The list must allow modification. An empty part is handled by the choice of an action, which
  // also sets the date.
  if (!(liste.LumOptions() & AvecModification) || ChoisirPourPartieVide(liste, envoi)) return;
  const TLigneSuivi l = LigneSuiviCourante();
  TDateTime date = envoi ? l.DateEnvoi : l.DateReponse;
  TypeToucheDeValidation touche = tvAucune;
  // The entry is limited to the school year; leaving it without validating changes nothing.
  if (!SaisirDateDansRect(&liste, liste.DonnerRectCellule(col, row), true, ParametresBase().DebutAnneeScolaire,
                          ParametresBase().FinAnneeScolaire, false, nullptr, touche, date))
    return;
  // The record comes first: if the base refuses the date, the working row keeps the old one and
  // the list stays in step.
  if (!ModifierSuiviLigne([&](TArticleSuivi& s) { (envoi ? s.DateEnvoi : s.DateReponse) = date; })) return;
  TLigneSuivi nouvelle = l;
  (envoi ? nouvelle.DateEnvoi : nouvelle.DateReponse) = date;
  EcrireLigneSuivi(nouvelle);
  // The selection is rebuilt from the row's position after the write, in case the new date has
  // moved it.
  liste.ViderSelection();
  liste.AjouterLigneSelectionnee(LigneDeSuiviCourant());
  liste.InvaliderListe();
}

void SaisirActionSuivi(TLumStringList& liste, bool envoi) {
  // Once a letter or SMS has been produced for the follow-up its outgoing action is frozen; the
  // response can still be changed.
  if (envoi && LireSuiviLigne() && (SuiviCourant().LettreType != 0 || SuiviCourant().SMSType != 0) &&
      !SuiviCourant().RepereCourrier.Lire().empty()) {
    InformerSuivis("EcnAffListeSuivisParEleveModificationPublipostageImpossible",
                   "Impossible de modifier le mode : le courrier ou le SMS a d\xE9j\xE0 \xE9t\xE9 produit.");
    return;
  }
  // Read before the dialog, because applying an action fills the part. A first response thus leads
  // to the question about the programmed letter, while changing an existing response does not.
  const bool vide = EstPartieVide(envoi);
  const TLigneSuivi l = LigneSuiviCourante();
  const uint32_t action = NumeroAPositionSuivis(".ADS", 1, envoi ? l.ActionEnvoi : l.ActionReponse);
  if (ChoisirEtAppliquerAction(liste, envoi, !envoi, action, envoi, true) && !envoi && vide) TraiterCourrierProgramme(true);
}

void SaisirAgentSuivi(TLumStringList& liste, bool envoi) {
  if (ChoisirPourPartieVide(liste, envoi)) return;
  // The staff member among the staff, through the action entry dialog's staff list.
  TSaisieActionSuivi saisie;
  const TLigneSuivi l = LigneSuiviCourante();
  // The dialog opens on the present action and staff member, but just the staff member is taken
  // from its answer; 0 writes nothing.
  saisie.Action = NumeroAPositionSuivis(".ADS", 1, envoi ? l.ActionEnvoi : l.ActionReponse);
  saisie.Agent = NumeroAPositionSuivis(".AGE", 1, envoi ? l.AgentEnvoi : l.AgentReponse);
  if (!SaisirActionDeSuivi(&liste, envoi, !envoi, false, false, EleveLigneSuivi(), saisie) || saisie.Agent == 0) return;
  if (!ModifierSuiviLigne([&](TArticleSuivi& s) { (envoi ? s.AgentEnvoi : s.AgentReponse) = saisie.Agent; })) return;
  // The record has received the staff member's number; the working row needs his position.
  TLigneSuivi nouvelle = l;
  (envoi ? nouvelle.AgentEnvoi : nouvelle.AgentReponse) = PositionDeNumeroSuivis(".AGE", 1, saisie.Agent);
  EcrireLigneSuivi(nouvelle);
}

void SaisirTexteSuivi(TLumStringList& liste, int32_t col, int32_t row, int32_t longueur, std::string texte,
                      const std::function<bool(const std::string&)>& ecrire) {
  // Edits one cell's text. The stored text is converted for the screen and back, and `ecrire` is
  // called only if the entry was validated.
  TypeToucheDeValidation touche = tvAucune;
  texte = TexteBaseVersEcran(texte);
  if (!SaisirTexteDansCellule(&liste, 0, col, row, longueur, true, false, nullptr, touche, texte)) return;
  // The cut comes after the conversion back, so the limit counts bytes as they are stored.
  ecrire(TexteEcranVersBase(texte).substr(0, size_t(longueur)));
}

void SaisirInterlocuteurSuivi(TLumStringList& liste, int32_t col, int32_t row, bool envoi) {
  if (ChoisirPourPartieVide(liste, envoi)) return;
  const TLigneSuivi l = LigneSuiviCourante();
  SaisirTexteSuivi(liste, col, row, 80, (envoi ? l.InterlocuteurEnvoi : l.InterlocuteurReponse).Lire(),
                   [&](const std::string& texte) {
                     if (!ModifierSuiviLigne([&](TArticleSuivi& s) {
                           (envoi ? s.InterlocuteurEnvoi : s.InterlocuteurReponse).Ecrire(texte);
                         }))
                       return false;
                     // The row takes the text back from the record just written, not from the
                     // entry, so it shows what the field really kept.
                     TLigneSuivi nouvelle = l;
                     (envoi ? nouvelle.InterlocuteurEnvoi : nouvelle.InterlocuteurReponse)
                         .Ecrire((envoi ? SuiviCourant().InterlocuteurEnvoi : SuiviCourant().InterlocuteurReponse).Lire());
                     EcrireLigneSuivi(nouvelle);
                     return true;
                   });
}

void SaisirCommentaireSuivi(TLumStringList& liste, int32_t col, int32_t row) {
  // The comment belongs to the whole follow-up, so no action has to be chosen first. The text
  // offered comes from the record rather than from the row.
  if (!LireSuiviLigne()) return;
  const TLigneSuivi l = LigneSuiviCourante();
  SaisirTexteSuivi(liste, col, row, 50, SuiviCourant().Commentaire.Lire(), [&](const std::string& texte) {
    if (!ModifierSuiviLigne([&](TArticleSuivi& s) { s.Commentaire.Ecrire(texte); })) return false;
    TLigneSuivi nouvelle = l;
    nouvelle.Commentaire.Ecrire(texte);
    EcrireLigneSuivi(nouvelle);
    return true;
  });
}

// Returns the editor of one column. Control first separates event rows from follow-up rows, then
// goes to the entry that suits the column's name.
TEditeurColonne EditeurSuivi(const std::string& nom) {
  return [nom](TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation&, bool& continuer) {
    continuer = false;
    // Puts the table back on its former row on every return below.
    TGardeLigneSuivi garde;
    if (!PositionnerLigneSuivi(row - liste->FixedRows() + 1)) return;
    // On an event row the settled column switches the settled mark, which needs the right to
    // modify; the other columns expand or collapse the event.
    if (LigneSuiviCourante().EstEntete) {
      if (nom == "ColRA") {
        if (AvecModificationSuivis() && BasculerRegleEvenement()) liste->InvaliderListe();
      } else {
        BasculerDeploiementEvenement();
      }
      return;
    }
    // The follow-ups of a settled event are read-only. Event rows were dealt with above, so the
    // mark itself can still be removed.
    if (EstEvenementRegle() || nom == "ColRA" || nom == "ColLettre") return;
    // The direction is read from the column's name: ColDateReponse contains "Reponse" and is a
    // response, ColDate is an outgoing part. A new response column must keep that word in its
    // name.
    const bool envoi = nom.find("Reponse") == std::string::npos;
    if (nom == "ColDate" || nom == "ColDateReponse") SaisirDateSuivi(*liste, col, row, envoi);
    else if (nom == "ColAction" || nom == "ColActionReponse") SaisirActionSuivi(*liste, envoi);
    else if (nom == "ColAgent" || nom == "ColAgentReponse") SaisirAgentSuivi(*liste, envoi);
    else if (nom == "ColInterlocuteur" || nom == "ColInterlocuteurReponse") SaisirInterlocuteurSuivi(*liste, col, row, envoi);
    else if (nom == "ColCommentaire") SaisirCommentaireSuivi(*liste, col, row);
    liste->InvaliderListe();
  };
}

}  // namespace

// Used for both the event's strip and its settled cell, so the two match; an unknown kind is
// white.
TColor CouleurEvenementSuivi(uint8_t genre) {
  switch (genre) {
    case GSS_Absence: return kCouleurSuiviAbsence;
    case GSS_Retard: return kCouleurSuiviRetard;
    case GSS_AbsenceRepas: return kCouleurSuiviAbsenceRepas;
    case GSS_AbsenceInternat: return kCouleurSuiviAbsenceInternat;
    default: return clWhite;
  }
}

bool PositionnerLigneSuivi(int32_t ligne) {
  // Rows count from 1. Out of range, or 0 as LigneDeSuiviCourant gives without a current row,
  // answers false and leaves the current row alone.
  return ListeSuivis != nullptr && ligne >= 1 && uint32_t(ligne) <= DonnerNombreArticlesXi(ListeSuivis) &&
         PositionnerXi(ListeSuivis, 1, uint32_t(ligne));
}

int32_t LigneDeSuiviCourant() {
  // The reverse of PositionnerLigneSuivi: the current row's position in the same order, or 0 when
  // there is none.
  if (ListeSuivis == nullptr || DonnerNumeroCourantXi(ListeSuivis) == 0) return 0;
  return int32_t(DonnerPositionArticleXi(ListeSuivis, DonnerNumeroCourantXi(ListeSuivis), 1));
}

uint32_t EleveLigneSuivi() { return NumeroAPositionSuivis(".ELE", 2, LigneSuiviCourante().PositionEleve); }

// A part is empty when its action, staff member, date and interlocutor are all unset. A date alone
// is enough to make it filled, and its cells are then edited directly instead of asking for an
// action.
bool EstPartieVide(bool envoi) {
  const TLigneSuivi& l = LigneSuiviCourante();
  if (envoi) return l.ActionEnvoi == 0 && l.AgentEnvoi == 0 && l.DateEnvoi == 0 && l.InterlocuteurEnvoi.Lire().empty();
  return l.ActionReponse == 0 && l.AgentReponse == 0 && l.DateReponse == 0 && l.InterlocuteurReponse.Lire().empty();
}

void DeclarerColonnesListeSuivis(TLumStringList& liste) {
  struct TTitre {
    const char *Cle, *Defaut;
  };
  // These titles are matched by index with kColonnesListeSuivis, so a column added or moved there
  // must be added or moved here at the same place.
  const TTitre titres[] = {
      {"EcnAffListeSuivisParEleveDate", "Date"},       {"EcnAffListeSuivisParEleveMode", "Mode"},
      {"EcnAffListeSuivisParEleveLettre", "Lettre"},   {"EcnAffListeSuivisParEleveRespAdm", "Resp. adm."},
      {"EcnAffListeSuivisParEleveRespEleve", "Resp. \xE9l\xE8ve"}, {"EcnAffListeSuivisParEleveDate", "Date"},
      {"EcnAffListeSuivisParEleveMode", "Mode"},       {"EcnAffListeSuivisParEleveRespAdm", "Resp. adm."},
      {"EcnAffListeSuivisParEleveRespEleve", "Resp. \xE9l\xE8ve"},
      {"EcnAffListeSuivisParEleveCommentaire", "Commentaire"}, {"EcnAffGrilleAbsRetEleveRA", "R.A."}};
  liste.SupprimerColonnes();
  for (size_t i = 0; i < std::size(kColonnesListeSuivis); ++i) {
    const std::string nom = kColonnesListeSuivis[i].Nom;
    // Columns 0 to 4 form the outgoing group, 5 to 8 the response group. From 9 on there is no
    // group name, and the group key is then unused.
    const char* groupeCle = i < 5 ? "EcnAffListeSuivisParEleveEnvoi" : "EcnAffListeSuivisParEleveReponse";
    const char* groupe = i < 5 ? "Envoi" : i < 9 ? "R\xE9ponse" : nullptr;
    liste.AjouterColonne(nom, kColonnesListeSuivis[i].Largeur,
                         PeintreTitreSuivi(titres[i].Cle, titres[i].Defaut, groupeCle, groupe), nullptr,
                         PeintreSuivi(nom), nom == "ColLettre" ? TEditeurColonne() : EditeurSuivi(nom),
                         nom == "ColRA" ? TexteSuivis("EcnAffListeSuivisEnCoursRegle", "R\xE9gl\xE9")
                                        : TraduireCleOuDefaut(titres[i].Cle, titres[i].Defaut));
    if (groupe != nullptr) liste.DefinirGroupeTitre(nom, i < 5 ? 1 : 2, 0);
  }
}

void ReclasserListeSuivis(TLumStringList& liste) {
  // Two more than the table's rows, for the two title rows: 5 rows give 7, and no table gives 2.
  liste.SetRowCount(int32_t(ListeSuivis ? DonnerNombreArticlesXi(ListeSuivis) : 0) + 2);
  liste.InvaliderListe();
}

std::string DonnerTexteEvenementSuivi(bool avecNom) {
  const TLigneSuivi l = LigneSuiviCourante();
  std::string texte;
  // The name comes from the student's record and is left out when he cannot be found.
  if (avecNom) {
    const uint32_t eleve = EleveLigneSuivi();
    if (eleve != 0) {
      const TArticleEleve e = CopieArticle<TArticleEleve>(TableEleve(), eleve);
      texte = e.Nom.Lire() + " " + e.Prenom.Lire() + " - ";
    }
  }
  // The texts for absences, latenesses and meals are made from the current event record, hence the
  // reading around them. If the event is gone, the name, if any, is all that is returned.
  LireEvenement(l.Genre, l.Evenement, [&] {
    switch (l.Genre) {
      case GSS_Absence:
        texte += TexteSuivis("EcnAffListeSuivisParEleveAbsence", "Absence") + " " + DonnerTextePeriodeAbsence() +
                 " - " + DonnerLibelleMotifAbsence(AbsenceCourante().Motif);
        break;
      case GSS_Retard:
        texte += TexteSuivis("EcnAffListeSuivisParEleveRetard", "Retard") + " " + DonnerTexteDateRetard(false) + " - " +
                 DonnerLibelleMotifRetard(RetardCourant().Motif);
        break;
      case GSS_AbsenceRepas:
        texte += TexteSuivis("EcnAffListeSuivisParEleveAbsenceRepas", "Absence repas") + " " +
                 DonnerTexteAbsenceRepas();
        break;
      case GSS_AbsenceInternat:
        texte += TexteSuivis("EcnAffListeSuivisParEleveAbsenceInternat", "Absence internat") + " " +
                 DonnerTexteDatesAbsenceInternat(l.Evenement);
        break;
      default: break;
    }
  });
  return texte;
}

std::string DonnerInfoBulleSuivi(TLumStringList& liste) {
  // The tip moves to the first selected row, and the guard undoes that move.
  TGardeLigneSuivi garde;
  if (!PositionnerLigneSuivi(liste.DonnerLigneSelectionnee(1))) return {};
  const TLigneSuivi l = LigneSuiviCourante();
  std::string texte;
  // An event row has a tip for an absence or a lateness; the other kinds give an empty text.
  if (l.EstEntete) {
    LireEvenement(l.Genre, l.Evenement, [&] {
      if (l.Genre == GSS_Absence)
        texte = TexteSuivis("EcnAffListeSuivisParEleveSuiviAbsenceDu", "Suivi de l'absence") + " " +
                DonnerTextePeriodeAbsence();
      else if (l.Genre == GSS_Retard)
        texte = TexteSuivis("EcnAffListeSuivisParEleveSuiviRetardDu", "Suivi du retard du ") + DonnerTexteDateRetard(false);
    });
  } else if (l.ActionEnvoi != 0) {
    // The outgoing part takes precedence: the response is described when there is no outgoing
    // action.
    texte = LibelleAction(l.ActionEnvoi) + " - " + TexteDate(l.DateEnvoi);
  } else {
    texte = TexteSuivis("EcnAffListeSuivisParEleveReponse", "R\xE9ponse") + " : " + LibelleAction(l.ActionReponse) +
            " - " + TexteDate(l.DateReponse);
  }
  return TexteBaseVersEcran(texte);
}

bool ChoisirEtAppliquerAction(TLumStringList& liste, bool avecEnvoi, bool avecReception, uint32_t action, bool envoi,
                              bool avecInterlocuteur) {
  // The row as it stands before the dialog (its list repaints meanwhile).
  const uint32_t numeroLigne = DonnerNumeroCourantXi(ListeSuivis);
  // Copied before the dialog, then changed and written back at the end.
  TLigneSuivi l = LigneSuiviCourante();
  const uint32_t eleve = EleveLigneSuivi();
  uint32_t choisie = action;
  // `choisie` goes in as the present action and comes back as the chosen one. The function answers
  // false when the dialog is cancelled or the row has gone; true does not promise that the base
  // accepted the change.
  if (!ChoisirActionSuivi(&liste, avecEnvoi, avecReception, choisie)) return false;
  // The working row and its record are made current again by number, since the writes below rely
  // on both.
  if (numeroLigne == 0 || !LireArticleXi(ListeSuivis, numeroLigne) || !LireSuiviLigne()) return false;
  const TDateTime maintenant = MaintenantCalendrier();
  const std::string interlocuteur = avecInterlocuteur ? InterlocuteurPersonne1(eleve) : std::string();
  const uint32_t agent = avecInterlocuteur ? AgentConnecte() : 0;
  if (envoi) {
    if (!ModifierSuiviLigne([&](TArticleSuivi& s) {
          s.ActionEnvoi = choisie;
          s.DateEnvoi = maintenant;
          if (avecInterlocuteur) {
            s.InterlocuteurEnvoi.Ecrire(interlocuteur);
            // With no staff member known for the connected user, the one already recorded is kept.
            if (agent != 0) s.AgentEnvoi = agent;
          }
        }))
      return true;
    // The same values go into the working row, with numbers turned into positions.
    l.ActionEnvoi = PositionDeNumeroSuivis(".ADS", 1, choisie);
    l.DateEnvoi = maintenant;
    if (avecInterlocuteur) {
      l.InterlocuteurEnvoi.Ecrire(interlocuteur);
      if (agent != 0) l.AgentEnvoi = PositionDeNumeroSuivis(".AGE", 1, agent);
    }
  } else if (choisie == 0) {
    // "None" as the response: the response goes; a follow-up left with nothing goes with it.
    {
      TModificationBase modification;
      AnnulerReponseSuivi();
    }
    // Without an outgoing action nothing is left to show, so the row is deleted; returning here
    // avoids writing `l` back over another row.
    if (l.ActionEnvoi == 0) {
      SupprimerXi(ListeSuivis);
      ReclasserListeSuivis(liste);
      return true;
    }
    l.ActionReponse = l.AgentReponse = 0;
    l.DateReponse = 0;
    l.InterlocuteurReponse.Ecrire("");
  } else {
    // A response date already entered survives a change of action, whereas an outgoing action is
    // dated anew each time. It is read before the write, which would fill it.
    const bool sansDate = SuiviCourant().DateReponse == 0;
    if (!ModifierSuiviLigne([&](TArticleSuivi& s) {
          s.ActionReponse = choisie;
          if (sansDate) s.DateReponse = maintenant;
          if (avecInterlocuteur) {
            s.InterlocuteurReponse.Ecrire(interlocuteur);
            if (agent != 0) s.AgentReponse = agent;
          }
        }))
      return true;
    l.ActionReponse = PositionDeNumeroSuivis(".ADS", 1, choisie);
    if (sansDate) l.DateReponse = maintenant;
    if (avecInterlocuteur) {
      l.InterlocuteurReponse.Ecrire(interlocuteur);
      if (agent != 0) l.AgentReponse = PositionDeNumeroSuivis(".AGE", 1, agent);
    }
  }
  EcrireLigneSuivi(l);
  return true;
}

void TraiterCourrierProgramme(bool avecQuestion) {
  const TLigneSuivi l = LigneSuiviCourante();
  // Just these two kinds are handled here; for the others the call does nothing.
  if (l.Genre != GSS_Absence && l.Genre != GSS_Retard) return;
  LireEvenement(l.Genre, l.Evenement, [&] {
    const uint32_t lettre = l.Genre == GSS_Absence ? AbsenceCourante().LettreType : RetardCourant().LettreType;
    if (lettre == 0) return;
    // With the question, answering yes keeps the letter and any other answer cancels it. Without
    // it, as when an event is settled, the letter is cancelled directly.
    if (avecQuestion) {
      const std::string question =
          TexteSuivis("EcnAffListeSuivisParEleveUnCourrier", "Un courrier") + " \"" + DonnerLibelleLettreType(lettre) +
          "\" " +
          (l.Genre == GSS_Absence
               ? TexteSuivis("EcnAffListeSuivisParEleveEstProgramme",
                             "est programm\xE9 pour cette absence. Voulez-vous le conserver ?")
               : TexteSuivis("EcnAffListeSuivisParEleveEstProgrammeRetard",
                             "est programm\xE9 pour ce retard. Voulez-vous le conserver ?"));
      if (AfficherMessage(true, question, "", kmConfirmation, 1 | 2) == reponseOui) return;
    }
    TModificationBase modification;
    // No event number is passed: both calls act on the event LireEvenement has made current. The
    // zeros clear the programmed letter.
    if (l.Genre == GSS_Absence) ModifierCourrierAbsence(0, 0, 0);
    else ModifierCourrierRetard(0, 0, 0);
  });
}

void BasculerDeploiementEvenement() {
  if (EstEvenementSansSuivi()) return;
  // Whether an event is expanded is stored in the Indicateur of its heading follow-up, so it is
  // kept in the base and not in the form.
  const uint32_t entete = LigneSuiviCourante().SuiviEntete;
  // Keeps the follow-up table's position while the heading record is read and written.
  TTableDomaine::TPosition p(TableSuivi());
  if (entete == 0 || !TableSuivi().Existe(entete) || !LireArticleXi(TableSuivi().Xi(), entete)) return;
  TArticleSuivi s = SuiviCourant();
  s.Indicateur = s.Indicateur ? 0 : 1;
  {
    TModificationBase modification;
    if (!ModifierSuivi(s)) return;
  }
  // The visible rows change with the state, so the page is refreshed, after the modification's
  // scope has closed.
  ActualiserPageSuivis();
}

bool BasculerRegleEvenement() {
  const TLigneSuivi l = LigneSuiviCourante();
  // `regle` is the state to reach, the opposite of the present one.
  const uint8_t regle = EstEvenementRegle() ? 0 : 1;
  bool fait = false;
  {
    TModificationBase modification;
    switch (l.Genre) {
      // An absence or a lateness is changed as the current record, so it has to be read first; the
      // two other kinds are changed by number. `fait` stays false if the event is not found.
      case GSS_Absence: LireEvenement(l.Genre, l.Evenement, [&] { fait = ModifierRegleeAbsence(regle); }); break;
      case GSS_Retard: LireEvenement(l.Genre, l.Evenement, [&] { fait = ModifierRegleRetard(regle); }); break;
      case GSS_AbsenceRepas: fait = ModifierRegleAbsenceRepasDeNumero(l.Evenement, regle); break;
      case GSS_AbsenceInternat: fait = ModifierReglementAbsenceInternatDeNumero(l.Evenement, regle != 0); break;
      default: break;
    }
  }
  // Settling an event cancels its programmed letter without asking; removing the mark does not
  // bring the letter back.
  if (fait && regle) TraiterCourrierProgramme(false);
  return fait;
}

bool AjouterSuivi(TLumStringList& liste) {
  TGardeLigneSuivi garde;
  const int32_t selectionnees = liste.DonnerNombreLignesSelectionnees();
  uint32_t action = 0, agent = 0;
  std::string interlocuteur, commentaire;
  // With fewer than two rows selected, a simple choice of action is enough: the interlocutor and
  // staff member are filled in by default. The student is that of the current row, which the
  // caller must have set.
  if (selectionnees < 2) {
    interlocuteur = InterlocuteurPersonne1(EleveLigneSuivi());
    if (!ChoisirActionSuivi(&liste, true, true, action)) return false;
    agent = AgentConnecte();
  } else {
    std::vector<uint32_t> eleves;
    // Collects the distinct students of the selected rows. The dialog is given a student when they
    // all share the same one, else 0.
    for (int32_t i = 1; i <= selectionnees; ++i)
      if (PositionnerLigneSuivi(liste.DonnerLigneSelectionnee(i))) {
        const uint32_t e = EleveLigneSuivi();
        if (std::find(eleves.begin(), eleves.end(), e) == eleves.end()) eleves.push_back(e);
      }
    TSaisieActionSuivi saisie;
    if (!SaisirActionDeSuivi(&liste, true, true, eleves.size() == 1, true, eleves.size() == 1 ? eleves[0] : 0, saisie))
      return false;
    action = saisie.Action;
    agent = saisie.Agent;
    // Cut to the lengths that the list's own editors allow for these two texts.
    interlocuteur = saisie.Interlocuteur.substr(0, 80);
    commentaire = saisie.Commentaire.substr(0, 50);
  }
  // The action alone decides whether its date, staff member and interlocutor go to the outgoing
  // side or to the response side.
  const bool envoi = EstActionEnvoi(action);
  const TDateTime maintenant = MaintenantCalendrier();
  bool cree = false;
  for (int32_t i = 1; i <= selectionnees; ++i) {
    // Follow-up rows in the selection are skipped: two events and one follow-up selected create
    // two records.
    if (!PositionnerLigneSuivi(liste.DonnerLigneSelectionnee(i)) || !LigneSuiviCourante().EstEntete) continue;
    const TLigneSuivi l = LigneSuiviCourante();
    // Zeroed first, so the side that is not filled reads as empty.
    TArticleSuivi s{};
    s.GenreSource = l.Genre;
    s.Source = l.Evenement;
    (envoi ? s.ActionEnvoi : s.ActionReponse) = action;
    (envoi ? s.DateEnvoi : s.DateReponse) = maintenant;
    s.Commentaire.Ecrire(commentaire);
    if (agent != 0) (envoi ? s.AgentEnvoi : s.AgentReponse) = agent;
    (envoi ? s.InterlocuteurEnvoi : s.InterlocuteurReponse).Ecrire(interlocuteur);
    TModificationBase modification;
    cree = CreerSuivi(s);
  }
  return cree;
}

void CliquerListeSuivis(TLumStringList& liste, int32_t x) {
  // The range is that of the add icon drawn on event rows; clicks elsewhere are ignored here.
  if (!AvecModificationSuivis() || x <= 0 || x >= 19) return;
  TGardeLigneSuivi garde;
  if (!PositionnerLigneSuivi(liste.DonnerLigneSelectionnee(1)) || !LigneSuiviCourante().EstEntete) return;
  const TLigneSuivi l = LigneSuiviCourante();
  // A settled absence or lateness refuses a new follow-up. The two other kinds are not tested.
  if ((l.Genre == GSS_Absence || l.Genre == GSS_Retard) && EstEvenementRegle()) {
    InformerSuivis("EcnAffListeSuivisParEleveAjoutImpossible",
                   "Impossible d'ajouter un suivi : cet \xE9v\xE9nement est r\xE9gl\xE9.");
    return;
  }
  // The event expanded, so that the new follow-up shows; a blank row while the action is chosen.
  {
    // The block gives the follow-up table its position back before the blank row is added.
    TTableDomaine::TPosition p(TableSuivi());
    if (l.SuiviEntete != 0 && TableSuivi().Existe(l.SuiviEntete) && LireArticleXi(TableSuivi().Xi(), l.SuiviEntete) &&
        SuiviCourant().Indicateur == 0) {
      TArticleSuivi s = SuiviCourant();
      s.Indicateur = 1;
      TModificationBase modification;
      ModifierSuivi(s);
    }
  }
  AjouterLigneSuiviVide();
  // The row just added is the current one; its number is kept so that this very row can be removed
  // on cancellation.
  const uint32_t vide = DonnerNumeroCourantXi(ListeSuivis);
  ReclasserListeSuivis(liste);
  // Back to the event's row, from which AjouterSuivi takes the student.
  PositionnerLigneSuivi(liste.DonnerLigneSelectionnee(1));
  if (AjouterSuivi(liste)) {
    ActualiserPageSuivis();
    return;
  }
  // Nothing was added, so the blank row is withdrawn if it still exists and the grid's row count
  // is set again.
  if (vide != 0 && EstArticleXi(ListeSuivis, vide)) SupprimerArticleXi(ListeSuivis, vide);
  ReclasserListeSuivis(liste);
}

void SupprimerSuiviListe(TLumStringList& liste) {
  {
    // The braces end the guard before the refresh, so it does not try to reposition a table that
    // has been refilled.
    TGardeLigneSuivi garde;
    if (!PositionnerLigneSuivi(liste.DonnerLigneSelectionnee(1))) return;
    // The event's row stands for the event itself and cannot be deleted from this list.
    if (LigneSuiviCourante().EstEntete) {
      InformerSuivis("EcnAffListeSuivisParEleveSuppressionDossierImpossible",
                     "Impossible de supprimer la ligne de l'\xE9v\xE9nement.");
      return;
    }
    if (!LireSuiviLigne()) return;
    if (AfficherMessage(true, TexteSuivis("EcnAffListeSuivisParEleveVoulezVousSupprimer", "Voulez-vous supprimer ce suivi ?"),
                        "", kmConfirmation, 1 | 2) != reponseOui)
      return;
    // The deletion's answer says nothing of the outcome: the record is looked for afterwards.
    const uint32_t suivi = LigneSuiviCourante().Suivi;
    {
      TModificationBase modification;
      SupprimerSuivi();
    }
    // A record still there means the deletion did not happen, so the page is left as it is.
    if (TableSuivi().Existe(suivi)) return;
  }
  ActualiserPageSuivis();
}

// ---------------------------------------------------------------- the companion form

TFicheListeSuivisParEleve* FicheListeSuivisParEleve = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheListeSuivisParEleve);

namespace {

const TDescriptionFiche& DescriptionListeSuivisParEleve() {
  static const TDescriptionFiche d = {
      {"FicheListeSuivisParEleve", "TForm", "", Bornes(0, 0, 640, 420), {"", "Suivis"}, TPoliceFiche(8, 0, "Arial"),
       clNone, 0, {{"BorderStyle", "bsNone"}}},
      {"PanelListeSuivisParEleve", "TLumPanel", "", Empiler().Taille(TPlacement::Reste, TPlacement::Reste), {}, {},
       clWhite, 0, {{"BevelOuter", "bvNone"}}},
      {"PanelTitreListeSuivis", "TPanel", "PanelListeSuivisParEleve", Empiler(0, 0).Taille(TPlacement::Reste, 25), {},
       TPoliceFiche(10, fsBold, "Arial"), TColor(16737945), 0, {{"BevelOuter", "bvNone"}}},
      {"CBChoixAbsRet", "TComboBox", "PanelTitreListeSuivis", EmpilerLigne(4, 2).Taille(180, 21), {}, {}, clWindow, 0,
       {{"Style", "csDropDownList"}}},
      {"CBClasse", "TComboBox", "PanelTitreListeSuivis", EmpilerLigne(4, 2).Taille(120, 21), {}, {}, clWindow, 0,
       {{"Style", "csDropDownList"}}},
      {"BtnContacts", "TLumSpeedButton", "PanelTitreListeSuivis", EmpilerLigne(4, 1).Taille(23, 23), {}, {}, clNone, 0},
      {"ListeSuivisParEleve", "TLumStringList", "PanelListeSuivisParEleve",
       Empiler(4, 4).Taille(TPlacement::Reste, TPlacement::Reste), {}, {}, clNone, 0, {{"FixedRows", "1"}}},
  };
  return d;
}

}  // namespace

TFicheListeSuivisParEleve::TFicheListeSuivisParEleve(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionListeSuivisParEleve());
  PanelTitreListeSuivis = &ControleFiche<TPanel>(*this, "PanelTitreListeSuivis");
  CBChoixAbsRet = &ControleFiche<TComboBox>(*this, "CBChoixAbsRet");
  CBClasse = &ControleFiche<TComboBox>(*this, "CBClasse");
  ListeSuivisParEleve = &ControleFiche<TLumStringList>(*this, "ListeSuivisParEleve");
  EnFenetreAbsences = OngletCourant == 1 || OngletCourant == 12;
  // The working table is prepared with the form, before anything can ask for its rows.
  CreerListeSuivis();
  const TChoixComboAbsRet choix = DonnerChoixComboAbsRet(false);
  // The labels are added in the order received, because choix.Selection is an index into that
  // order.
  for (const std::string& libelle : choix.Libelles) CBChoixAbsRet->Items().Add(TexteBaseVersEcran(libelle));
  CBChoixAbsRet->SetItemIndex(choix.Selection);
}

TFicheListeSuivisParEleve::~TFicheListeSuivisParEleve() {
  // Another instance may already be registered; the global is cleared only if it designates this
  // one.
  if (FicheListeSuivisParEleve == this) FicheListeSuivisParEleve = nullptr;
}

void EnregistrerFicheListeSuivisParEleve() {
  // The register keeps the handlers by reference: a table that lives as long as the program.
  static const TGestionnairesFiche aucun;
  EnregistrerDescriptionFiche("FicheListeSuivisParEleve", DescriptionListeSuivisParEleve(), aucun);
}

// There is one refresh at a time: a new function replaces the former, and null switches the
// refresh off.
void DefinirActualisationListeSuivis(void (*actualiser)()) { ActualisationListeSuivis = actualiser; }

bool EleveGardeParFiltreSuivis(uint32_t eleve, double debut, double fin) {
  // Without a filter even an unknown student is kept; with one, a student missing from the table
  // is rejected.
  if (!FiltreSuivisActif) return true;
  TTableDomaine& t = TableEleve();
  if (t.Xi() == nullptr || !t.Existe(eleve)) return false;
  TTableDomaine::TPosition p(t);
  // EstEleveAbsentEntre receives dates and no student, so the student must be the current record;
  // `p` gives the table its place back afterwards.
  LireArticleXi(t.Xi(), eleve);
  TEtatAbsRet& e = EtatAbsRet();
  const uint8_t avant = e.ChoixAbsRet;
  // The test reads its choice of kinds from the shared state, which is borrowed for this one call.
  // Keep the restoration on every way out, or the screen's own choice would change.
  e.ChoixAbsRet = ChoixFiltreSuivis;
  const bool garde = EstEleveAbsentEntre(debut, fin);
  e.ChoixAbsRet = avant;
  return garde;
}

}  // namespace korvale

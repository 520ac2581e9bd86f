/*
 * Shows the list of backups and archives with the current base in a row beneath, and restores the
 * chosen entry over a target file. The constructor gathers everything once through the callbacks
 * of `source_`: server state, entries, counts and date. Clicking a row enables the restore button,
 * whose handler checks the server again, asks for a target, confirms an overwrite and then calls
 * `Restaurer`. Both lists share one display class and one set of columns, and `FormResize` keeps
 * their widths aligned. The window ends with mrOk only after a successful restoration.
 */
#include "screens/server/EcnRestaurationBase.h"

#include <cstdio>
#include <filesystem>

#include "domain/reference/KorParametresBase.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/ChaineUnicode.h"
#include "platform/AffichageMessage.h"
#include "screens/general/RegistresFiches.h"
#include "toolkit/ui/Dialogs.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {

TFicheRestaurationBase* FicheRestaurationBase = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheRestaurationBase);

namespace {

// The warning label and BtnRestauBase are both described here, but the constructor shows just one
// of them, depending on the server's state. Control and handler names are matched by text with the
// constructor's lookups and with `GestionnairesRestauration`.
const TDescriptionFiche DescriptionRestauration = {
    {"FicheRestaurationBase", "TForm", "", {}, {"", "Liste de sauvegarde et d'archives"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientWidth", "620"}, {"ClientHeight", "360"}},
     {{"OnResize", "FormResize"}}},
    {"LabelRadirirActif", "TLabel", "", Aligner(alTop, 24),
     {"EcnRestaurationBaseServeurActif",
      "Pour effectuer une restauration de base, le serveur doit-\xC3\xAAtre d\xC3\xA9sactiv\xC3\xA9."},
     {}, clNone, 0, {{"FontStyle", "fsBold"}, {"FontColor", "clRed"}}},
    {"LumPanelListeArchi", "TLumPanel", "", Aligner(alTop, 24),
     {"EcnRestaurationBaseListeSauvArchi", "Liste des sauvegardes et des archives"}},
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 41), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnRestauBase", "TButton", "PanelBoutons", BoutonBarre(), {"", "Ouvrir"}, {}, clNone, 0, {},
     {{"OnClick", "BtnRestauBaseClick"}}},
    {"BtnClose", "TButton", "PanelBoutons", BoutonBarre(), {"", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}, {{"OnClick", "BtnCloseClick"}}},
    {"ListeBaseActuelle", "TLumSortedStringList", "", Aligner(alBottom, 24)},
    {"ListeArchives", "TLumSortedStringList", "", Aligner(alClient), {}, {}, clNone, 0, {},
     {{"OnClick", "ListeArchivesClick"}}},
};
const TGestionnairesFiche GestionnairesRestauration = {
    {"FormResize", &TFicheRestaurationBase::FormResize},
    {"ListeArchivesClick", &TFicheRestaurationBase::ListeArchivesClick},
    {"BtnRestauBaseClick", &TFicheRestaurationBase::BtnRestauBaseClick},
    {"BtnCloseClick", &TFicheRestaurationBase::BtnCloseClick},
};

// Columns "1" to "6": type, date, then the four counts.
std::vector<TColonneTexte> ColonnesArchives() {
  // Names must remain single digits, because the display class converts the one character to a
  // column number. The last title is split after \xA9 since the "c" that follows would be taken as
  // another hexadecimal digit.
  return {{"1", 100, "EcnRestaurationBaseType", "Type"},
          {"2", 120, "EcnRestaurationBaseDate", "Date"},
          {"3", 80, "EcnRestaurationDevoirs", "Devoirs"},
          {"4", 80, "EcnRestaurationBaseAbsences", "Absences"},
          {"5", 80, "EcnRestaurationBaseNotes", "Notes"},
          {"6", 80, "EcnRestaurationBaseAppreciations", "Appr\xC3\xA9" "ciations"}};
}

std::string DeuxChiffresArchive(int32_t v) {
  char t[8];
  // Keeps the last two digits, padded with a zero: 5 gives "05" and the year 2024 gives "24".
  std::snprintf(t, sizeof t, "%02d", v % 100);
  return t;
}

std::string DateArchive(TDateTime date) {
  const TDateDecodee d = DecoderDate(date);
  const THeureDecodee h = DecoderHeure(date);
  // For 5 March 2024 at 14:07 this gives "05/03/24  14:07". The same text is used in the list and
  // in the overwrite question, so the user can match the two.
  return DeuxChiffresArchive(d.Jour) + "/" + DeuxChiffresArchive(d.Mois) + "/" + DeuxChiffresArchive(d.Annee) + "  " + DeuxChiffresArchive(h.Heure) + ":" + DeuxChiffresArchive(h.Minute);
}

bool QuestionRestauration(const std::string& texte) {
  // Any answer other than yes counts as a refusal.
  return AfficherMessage(true, TexteEcranVersBase(texte), "", kmConfirmation, 1 | 2) == reponseOui;
}

void MessageRestauration(const std::string& texte) { AfficherMessage(true, TexteEcranVersBase(texte), "", kmInformation, bmOk); }

}  // namespace

std::string TexteCelluleArchive(const TypeInfosArchive& e, int colonne) {
  switch (colonne) {
    case 1:
      // Must be tested before the plain true or false reading below, which would label the current
      // base as a backup or an archive.
      if (e.EstSauvegarde == EntreeBaseActuelle) return DialogsTexte("EcnRestaurationBaseActuelle", "Base actuelle");
      return e.EstSauvegarde ? DialogsTexte("EcnRestaurationBaseSauvegarde", "Sauvegarde")
                             : DialogsTexte("EcnRestaurationBaseArchive", "Archive");
    case 2: return DateArchive(e.Date);
    case 3: return std::to_string(e.NombreDevoirs);
    case 4: return std::to_string(e.NombreAbsences);
    case 5: return std::to_string(e.NombreNotes);
    case 6: return std::to_string(e.NombreAppreciations);
    default: return {};
  }
}

TGestionAffichageArchives::TGestionAffichageArchives(const std::vector<TypeInfosArchive>& entrees)
    : TGestionAffichageEnMemoire({"1", "2", "3", "4", "5", "6"}), entrees_(entrees) {}

void TGestionAffichageArchives::CompterLignes() { NombreLignes = static_cast<int32_t>(entrees_.size()); }

void TGestionAffichageArchives::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position,
                                                          std::string& texte) {
  texte.clear();
  // Positions start at 1, and a name longer than one character is refused. Name "3" becomes column
  // 3; a character that is not a digit from 1 to 6 reaches the default case and leaves the cell
  // empty.
  if (position < 1 || position > entrees_.size() || nom.size() != 1) return;
  texte = TexteCelluleArchive(entrees_[position - 1], nom[0] - '0');
}

TFicheRestaurationBase::TFicheRestaurationBase(TComponent* AOwner, TSourceRestauration source)
    : TForm(AOwner), source_(std::move(source)), gestion_(Entrees), gestionActuelle_(BaseActuelle) {
  ConstruireFiche(*this, DescriptionRestauration, GestionnairesRestauration);
  ListeArchives = &ControleFiche<TLumSortedStringList>(*this, "ListeArchives");
  ListeBaseActuelle = &ControleFiche<TLumSortedStringList>(*this, "ListeBaseActuelle");
  BtnRestauBase = &ControleFiche<TButton>(*this, "BtnRestauBase");
  BtnClose = &ControleFiche<TButton>(*this, "BtnClose");
  // A host without this callback is treated as having its server stopped. The value is fixed for
  // the life of the window and governs what is visible, while the restore handler asks afresh.
  RadirirActif = source_.EnService && source_.EnService();
  if (source_.Lister) Entrees = source_.Lister();
  // The current base: one row, its counts, dated now.
  TypeInfosArchive actuelle;
  actuelle.EstSauvegarde = EntreeBaseActuelle;
  // The host may supply the clock; otherwise the calendar's present time is used.
  actuelle.Date = source_.Maintenant ? source_.Maintenant() : MaintenantCalendrier();
  if (source_.CompterBaseActuelle) {
    // The four values are taken by position, in the order devoirs, absences, notes, appreciations;
    // a callback returning them in another order would fill the wrong columns.
    const auto n = source_.CompterBaseActuelle();
    actuelle.NombreDevoirs = n[0];
    actuelle.NombreAbsences = n[1];
    actuelle.NombreNotes = n[2];
    actuelle.NombreAppreciations = n[3];
  }
  BaseActuelle = {actuelle};
  TOptionsColonnesTexte options;
  DeclarerColonnesTexte(*ListeArchives, gestion_, ColonnesArchives(), options);
  TOptionsColonnesTexte optionsActuelle;
  optionsActuelle.PreparerCellule = [](TCanvas& canvas, const std::string&, uint32_t) {
    canvas.Brush.Color = static_cast<TColor>(0x80E1E1);
    canvas.Font.Style = fsBold;
  };
  DeclarerColonnesTexte(*ListeBaseActuelle, gestionActuelle_, ColonnesArchives(), optionsActuelle);
  // The single row lies under the archives and repeats their columns, so it goes without a heading
  // row.
  ListeBaseActuelle->Liste()->SetFixedRows(0);
  // Both counts are taken only now, after the entries and the current base have been filled in;
  // taken earlier they would be zero and the lists would show no rows.
  gestion_.CompterLignes();
  gestionActuelle_.CompterLignes();
  ActualiserLignesTexte(*ListeArchives->Liste(), gestion_);
  ActualiserLignesTexte(*ListeBaseActuelle->Liste(), gestionActuelle_);
  ControleFiche<TLabel>(*this, "LabelRadirirActif").SetVisible(RadirirActif);
  BtnRestauBase->SetVisible(!RadirirActif);
  // Stays disabled until `ListeArchivesClick` finds a valid selection.
  BtnRestauBase->SetEnabled(false);
  // With the server running nothing can be restored, so the button offers to close rather than to
  // cancel.
  BtnClose->SetCaption(RadirirActif ? DialogsTexte("KorConstFermer", "Fermer") : DialogsTexte("KorConstAnnuler", "Annuler"));
  // Called by hand so that the column widths are right from the start, without waiting for a
  // resize.
  FormResize(this);
}

void TFicheRestaurationBase::FormResize(TComponent*) {
  // Column 2 takes the width the others leave.
  TLumStringList& l = *ListeArchives->Liste();
  // A resize can come before the six columns are declared; there is then nothing to share out.
  if (l.ColCount() < 6) return;
  int32_t autres = 0;
  for (int32_t c = 0; c < 6; ++c)
    if (c != 1) autres += l.DonnerLargeurColonneGrille(c);
  // Example: a client width of 620, other columns of 100 and four times 80, and lines of 1 leave
  // 620 - 420 - 6 - 5 = 189.
  int32_t largeur = l.ClientWidth() - autres - 6 * l.ListLineWidth() - 5;
  // When the rows are taller than the list, room is kept for the vertical scroll bar: a bar of 17
  // turns 189 into 172.
  if ((l.RowCount()) * (l.DefaultRowHeight() + 1) > l.ClientHeight()) largeur -= GetSystemMetrics(SM_CXVSCROLL);
  // At 120 or less the column keeps the width it had, so a narrow window does not squeeze the
  // date. Both lists get the same value, or their columns would no longer line up.
  if (largeur > 120) {
    l.DefinirLargeurColonneGrille(1, largeur);
    ListeBaseActuelle->Liste()->DefinirLargeurColonneGrille(1, largeur);
  }
}

// Returns a pointer into `Entrees`, or null without a valid row. It holds only as long as that
// vector is not changed, so callers should not keep it.
const TypeInfosArchive* TFicheRestaurationBase::Selection() const {
  const int32_t ligne = ListeArchives->Liste()->DonnerLigneSelectionnee(1);
  if (ligne < 1 || ligne > static_cast<int32_t>(Entrees.size())) return nullptr;
  return &Entrees[ligne - 1];
}

void TFicheRestaurationBase::ListeArchivesClick(TComponent*) {
  // The button is usable only when it is shown, the server was stopped at opening and a row is
  // selected.
  BtnRestauBase->SetEnabled(BtnRestauBase->Visible() && !RadirirActif && Selection() != nullptr);
}

void TFicheRestaurationBase::BtnRestauBaseClick(TComponent*) {
  const TypeInfosArchive* choisie = Selection();
  if (!choisie || !source_.Restaurer) return;
  // The server may have been started since the window opened.
  if (source_.EnService && source_.EnService()) {
    MessageRestauration(DialogsTexte("EcnRestaurationBaseServeurActif",
                         "Pour effectuer une restauration de base, le serveur doit-\xC3\xAAtre d\xC3\xA9sactiv\xC3\xA9."));
    return;
  }
  // Copied because the dialogs that follow let other code run, and the restoration must use the
  // entry chosen at the click.
  const TypeInfosArchive entree = *choisie;
  std::string cible = source_.FichierBaseCourante ? source_.FichierBaseCourante() : std::string();
  // Giving up the choice of a target, or leaving it empty, ends here without a message and with
  // the window still open.
  if (!source_.ChoisirCible || !source_.ChoisirCible(cible) || cible.empty()) return;
  std::error_code ec;
  // This form of `exists` reports trouble through `ec` instead of throwing out of the handler. The
  // question names both the target and the copy's date, and a refusal returns before anything is
  // written by this handler.
  if (std::filesystem::exists(cible, ec) &&
      !QuestionRestauration(DialogsTexte("EcnRestaurationRemplacer", "Remplacer le fichier") + " " + cible + " " +
                DialogsTexte("EcnRestaurationParLaCopieDu", "par la copie du") + " " + DateArchive(entree.Date) +
                " ?\n" +
                DialogsTexte("EcnRestaurationModificationsPerdues",
                             "Les modifications non enregistr\xC3\xA9" "es de la base actuelle seront perdues.")))
    return;
  std::string erreur;
  if (!source_.Restaurer(entree, cible, erreur)) {
    // The host's own explanation is preferred, with a general text when it gives none. The window
    // stays open, so another entry or target can be tried.
    MessageRestauration(erreur.empty() ? DialogsTexte("EcnRestaurationEchec", "La restauration a \xC3\xA9" "chou\xC3\xA9" "e.") : erreur);
    return;
  }
  ModalResult = mrOk;
}

void TFicheRestaurationBase::BtnCloseClick(TComponent*) { ModalResult = mrCancel; }

bool AfficherListeArchives(TSourceRestauration source) {
  // True only when `Restaurer` succeeded; a cancelled or failed attempt followed by closing gives
  // false.
  return AfficherFicheModaleALiberer(FicheRestaurationBase, std::move(source)) == mrOk;
}

void EnregistrerFicheRestaurationBase() {
  // Registers the same two tables that the constructor builds from, so a control or handler added
  // there is known in both places.
  EnregistrerDescriptionFiche("FicheRestaurationBase", DescriptionRestauration, GestionnairesRestauration);
}

}  // namespace korvale

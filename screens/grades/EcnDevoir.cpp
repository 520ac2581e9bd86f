/*
 * Holds the rules for dating, locking, re-scaling and storing an assignment, and the modal dialog
 * that applies them. An opening function fills a `TValeursDevoir`, from the current record or from
 * a service, and hands it to the form, which works on that copy until the user validates. Bound
 * controls are filled from the values by `AfficherValeurs`, and `AppliquerActivation` then decides
 * what can be used. Rows carry one service with up to two periods; a row whose period is closed
 * and already graded freezes the assignment. The routines that write or delete act on the tables'
 * current record, so the right record must be made current first.
 */
#include "screens/grades/EcnDevoir.h"

#include <algorithm>
#include <cmath>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/grades/KorRelationDevoirService.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorPeriodesClasse.h"
#include "domain/reference/KorPeriodesNotees.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorService.h"
#include "domain/structure/KorClasse.h"
#include "foundation/text/ChaineUnicode.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/Traduction.h"
#include "screens/general/EcnSelectionChoix.h"
#include "screens/general/RegistresFiches.h"
#include "screens/grades/EcnInfosDevoirsFacultatifs.h"
#include "domain/grades/KorSousMatiere.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "toolkit/ui/VariablesSuivies.h"
#include "ui/controls/RoutinesDessin.h"
#include "ui/entry/ChampsSaisieNote.h"
#include "ui/forms/ConstructeurFiches.h"
#include "ui/forms/LiaisonsFiches.h"
#include "screens/general/ChampsLiesDomaine.h"
#include "ui/messages/VclDialogue.h"
#include "users/DroitsSession.h"

namespace korvale {

// Gives the periods in cyclic order, which `PeriodeParDefautDevoir` relies on when it walks from
// one to the next. An unknown notation gives an empty list.
std::vector<uint32_t> PeriodesDuDecoupageDevoir(uint8_t notation) {
  switch (notation) {
    case 1: return {1, 2, 3};
    case 2: return {4, 5};
    case 3: return {6};
    default: return {};
  }
}

// Keeps `courante` if it passes the test, else tries the following periods of the cycle, wrapping
// around. Notation 1, courante 2, only period 1 open: 3 is tried and refused, then 1 is returned.
uint32_t PeriodeParDefautDevoir(uint8_t notation, uint32_t courante, const std::function<bool(uint32_t)>& ouverteEtNotee) {
  const std::vector<uint32_t> cycle = PeriodesDuDecoupageDevoir(notation);
  if (cycle.empty()) return courante;
  if (courante != 0 && ouverteEtNotee(courante)) return courante;
  const auto place = std::find(cycle.begin(), cycle.end(), courante);
  // A period outside the cycle starts from the last place, so the first one tried is the cycle's
  // first: notation 2 with courante 0 tries 4, then 5.
  const std::size_t depart = place != cycle.end() ? static_cast<std::size_t>(place - cycle.begin()) : cycle.size() - 1;
  for (std::size_t k = 1; k <= cycle.size(); ++k) {
    const uint32_t p = cycle[(depart + k) % cycle.size()];
    // Back at the starting period, which was already refused above.
    if (p == courante) break;
    if (ouverteEtNotee(p)) return p;
  }
  // Nothing open and graded: the caller still gets the current period, so the result does not
  // prove that it is open.
  return courante;
}

// A service of a whole group (no class) gives one row per service regrouped under it; any other
// gives a single row for itself. An unreadable service gives no row.
std::vector<TLigneDevoir> LignesDevoir(uint32_t service, uint32_t devoir, bool creation) {
  std::vector<TLigneDevoir> lignes;
  TArticleService a;
  if (!LireService(service, a)) return lignes;
  std::vector<uint32_t> services = a.Classe == 0 && a.Groupe != 0 ? ListerServicesRegroupes(service)
                                                                  : std::vector<uint32_t>{service};
  for (uint32_t s : services) {
    TLigneDevoir l;
    l.Service = s;
    if (creation) {
      TArticleService r;
      // An unreadable service gives notation 0, hence an empty cycle and the current period
      // unchanged. Each row has its own class, so two rows of one assignment may get different
      // default periods.
      const uint8_t notation = LireService(s, r) ? DonnerNotationClasseDeReference(r.Classe) : 0;
      l.Periode1 = PeriodeParDefautDevoir(notation, DonnerNumeroPeriodeDeDecoupage(notation), [s](uint32_t p) {
        return EstServiceNoteDansPeriode(s, p) && !EstClotureNotesPourService(p, s);
      });
    } else {
      // The search moves the relation table to the record that the two reads depend on. Without a
      // relation for this service the row keeps its default periods.
      TTableDomaine::TPosition position(TableRelationDevoirService());
      if (RechercherRelationDevoirService(devoir, s)) {
        l.Periode1 = RelationDevoirServiceCourante().Periode;
        l.Periode2 = RelationDevoirServiceCourante().SecondePeriode;
      }
    }
    lignes.push_back(l);
  }
  return lignes;
}

// True when the period is closed for the service and the assignment has a grade that counts for
// it. For a class's service, only pupils who were in that class on the assignment's date count:
// grades given in class B alone do not block class A's row. Period 0 and assignment 0 are never
// blocked.
bool EstPeriodeClotureeEtDevoirNote(uint32_t periode, uint32_t service, uint32_t devoir) {
  if (periode == 0 || devoir == 0 || !EstClotureNotesPourService(periode, service)) return false;
  TArticleService a;
  if (!LireService(service, a) || !TableDevoir().Existe(devoir)) return false;
  const double date = CopieArticle<TArticleDevoir>(TableDevoir(), devoir).Date;
  // The walk answers true as soon as the callback accepts one grade; without a class, any grade
  // will do.
  return ParcourirNotesDuDevoir(devoir, [&] {
    return a.Classe == 0 || DonnerClasseDeEleveALaDate(NoteDEleveCourante().Eleve, date) == a.Classe;
  });
}

// One blocked period in one row is enough to freeze the whole assignment. A new one has no grades
// yet and is never frozen.
bool EstDevoirFige(const TValeursDevoir& v) {
  if (v.Creation) return false;
  return std::any_of(v.Lignes.begin(), v.Lignes.end(), [&v](const TLigneDevoir& l) {
    return EstPeriodeClotureeEtDevoirNote(l.Periode1, l.Service, v.Devoir) ||
           EstPeriodeClotureeEtDevoirNote(l.Periode2, l.Service, v.Devoir);
  });
}

// Freezing stops the details and the lock but not the rows, whose periods are checked one by one.
// Modifiable and locked, but not frozen: only `Verrou` and `CreerValider` are true. Locked and
// frozen: only `CreerValider` is.
TActivationDevoir CalculerActivationDevoir(bool modifiable, bool verrouille, bool fige) {
  const bool editable = modifiable && !verrouille;
  TActivationDevoir a;
  a.InfosDevoir = editable && !fige;
  a.InfosServices = editable;
  a.Verrou = modifiable && !fige;
  a.CreerValider = modifiable;
  return a;
}

// The limit counts characters of the base text, not UTF-8 bytes: an accented e is one byte there
// and two in `texteUtf8`. Cutting before converting back also avoids splitting a character.
// Returns true only when the text was cut; a text within the limit is left untouched.
bool LimiterCommentaireDevoir(std::string& texteUtf8) {
  std::string texte = TexteEcranVersBase(texteUtf8);
  if (texte.size() <= LONGUEUR_COMMENTAIRE_DEVOIR) return false;
  texte.resize(LONGUEUR_COMMENTAIRE_DEVOIR);
  texteUtf8 = TexteBaseVersEcran(texte);
  return true;
}

// Composed in the base's encoding, as the single-byte accents show, so the caller converts it for
// the screen.
std::string TexteConfirmationBaremeDevoir(TNote nouveau) {
  return TraduireCleOuDefaut("EcnDevoirConfirmerChangementDeBareme1", "Passer le bar\xE8me \xE0") + " " +
         BaremeVersChaine(nouveau, false) + " " +
         TraduireCleOuDefaut("EcnDevoirConfirmerChangementDeBareme2",
                             "ram\xE8nera les notes sup\xE9rieures au nouveau bar\xE8me.") +
         "\r" + TraduireCleOuDefaut("EcnDevoirConfirmerChangementDeBareme3", "Voulez-vous continuer ?");
}

// Only lowering the scale can push grades above it. Going from 20 to 10 with one grade present
// asks; from 10 to 20, or without any grade, it does not.
bool BaremeDemandeConfirmation(const TValeursDevoir& v, TNote nouveau) {
  if (v.Creation || nouveau >= v.Bareme || v.Devoir == 0) return false;
  return ParcourirNotesDuDevoir(v.Devoir, [] { return true; });
}

// Returns the key of the refusal message, empty when the period may be edited. It tests the period
// now in place, whereas `ChangerPeriodeLigneDevoir` tests the one chosen to replace it. A row out
// of range is refused.
std::string RefusEditionPeriodeDevoir(const TValeursDevoir& v, std::size_t ligne, bool seconde) {
  if (ligne >= v.Lignes.size()) return "EcnDevoirModifierPeriodeClotureeEtDevoirNote";
  const TLigneDevoir& l = v.Lignes[ligne];
  return EstPeriodeClotureeEtDevoirNote(seconde ? l.Periode2 : l.Periode1, l.Service, v.Devoir)
             ? "EcnDevoirModifierPeriodeClotureeEtDevoirNote"
             : "";
}

// Applies a chosen period to one row, or returns the key of the refusal and leaves the row as it
// was. The two periods of a row are kept distinct.
std::string ChangerPeriodeLigneDevoir(TValeursDevoir& v, std::size_t ligne, bool seconde, uint32_t periode) {
  if (ligne >= v.Lignes.size()) return "EcnDevoirPeriodeClotureeEtDevoirNote";
  TLigneDevoir& l = v.Lignes[ligne];
  // Removing the second period needs no test of the new value; the form has already checked the
  // old one before offering the choice.
  if (seconde && periode == 0) {
    l.Periode2 = 0;
    return {};
  }
  if (seconde && periode == l.Periode1) return "EcnDevoirPeriodeDejaAffecteeALaPeriode1";
  if (EstPeriodeClotureeEtDevoirNote(periode, l.Service, v.Devoir)) return "EcnDevoirPeriodeClotureeEtDevoirNote";
  if (seconde) {
    l.Periode2 = periode;
  } else {
    l.Periode1 = periode;
    // The first period takes precedence: with periods 1 and 2, changing the first to 2 leaves 2
    // and none.
    if (l.Periode2 == periode) l.Periode2 = 0;
  }
  return {};
}

// Turns the form's values into the description stored by the domain routines. In creation it also
// puts the new number into `v.Devoir`. False means that the caller should treat the assignment as
// not saved.
bool EnregistrerDevoir(TValeursDevoir& v) {
  if (TableDevoir().Xi() == nullptr) return false;
  TDescriptionDevoir d;
  d.Service = v.Service;
  // The date is kept as a whole day, without a time part.
  d.Date = std::floor(v.Date);
  d.DatePublication = v.DatePublication;
  d.Coefficient = v.Coefficient;
  d.Verrouille = v.Verrouille;
  // The two exclusive boxes become two stored flags: bonus gives (true, true), grade gives (true,
  // false), neither gives (false, false). `OuvrirFicheDevoir` does the reverse.
  d.Facultatif = v.BonusFacultatif || v.NoteFacultatif;
  d.Bonus = v.BonusFacultatif;
  std::string commentaire = TexteEcranVersBase(v.Commentaire);
  // Cut again here, so the limit holds even for a comment that did not pass through the edit
  // field's handler.
  if (commentaire.size() > LONGUEUR_COMMENTAIRE_DEVOIR) commentaire.resize(LONGUEUR_COMMENTAIRE_DEVOIR);
  d.Commentaire = commentaire;
  d.Bareme = v.Bareme;
  // A scale of 20 never stores the flag, whatever the values still hold.
  d.RamenerSur20 = v.Bareme != NOTE_VINGT && v.RamenerSur20;
  std::vector<TElementServiceDevoir> items;
  for (const TLigneDevoir& l : v.Lignes) items.push_back({l.Service, l.Periode1, l.Periode2});
  if (v.Creation) {
    if (!CreerDevoirAvecServices(d, items)) return false;
    // The creation leaves the new record current; its number must be read before anything moves
    // the table.
    v.Devoir = TableDevoir().NumeroCourant();
    return true;
  }
  // Makes the record current: `DevoirCourant` and `ModifierDescriptionDevoir` below receive no
  // number and depend on it. An assignment deleted meanwhile stops here.
  if (!TableDevoir().Existe(v.Devoir) || !LireArticleXi(TableDevoir().Xi(), v.Devoir)) return false;
  // The stored service replaces the form's, so a modification cannot move the assignment to
  // another service.
  d.Service = DevoirCourant().Service;
  return ModifierDescriptionDevoir(d, items);
}

// ---------------------------------------------------------------- the form

TFicheDevoir* FicheDevoir = nullptr;
KORVALE_VARIABLE_SUIVIE(FicheDevoir);
// May be empty, so it is tested before the call. It runs each time the form closes, after a cancel
// as well.
std::function<void()> CrochetActualiserAffichageNotes;

namespace {

// The form's controls are bound to its values (`TFicheDevoir::Valeurs`), the assignment being
// entered: copied in on every change of them, out when the assignment is validated.
constexpr const char* kTableDevoir = "Devoir";
// These numbers tie the description's bindings to the two switches of the constructor's field
// source. A new field needs an entry in all three places.
enum : int32_t {
  ChampDevoirCoefficient = 1, ChampDevoirBareme, ChampDevoirRamenerSur20, ChampDevoirBonusFacultatif,
  ChampDevoirNoteFacultatif, ChampDevoirVerrouille, ChampDevoirCommentaire
};
// The default converter suits the check boxes; the coefficient, the scale and the comment name
// their own.
TLiaisonChamp LierDevoir(int32_t champ, const char* convertisseur = "Booleen") {
  return LierChamp(kTableDevoir, champ, 0, convertisseur);
}

constexpr TColor COULEUR_NOTE_FACULTATIVE = 0x0080FF;  // red 255, green 128, blue 0

// The rows of the form: a label in the labels' column (110 pixels from 8), centred on its row; the
// field starts in the fields' column (at 134), after the subject's colour mark where there is one.
constexpr int32_t kLargeurEtiquettesDevoir = 110, kEcartChampsDevoir = 16;
TPlacement EtiquetteDevoir() { return EmpilerLigne(8).Taille(kLargeurEtiquettesDevoir, 0).Centrer(); }
// The mark and its gaps fill the same space as a plain field's gap: 8 + 110 + 2 + 10 + 4 = 134, as
// does 8 + 110 + 16. Changing one of these widths breaks the alignment of the fields.
TPlacement PastilleDevoir() { return EmpilerLigne(2).Taille(10, TPlacement::Reste); }
// A field as wide as the row leaves (10 pixels kept at its end) or of a fixed size, centred.
TPlacement ValeurDevoir(int32_t largeur = TPlacement::Reste, int32_t hauteur = TPlacement::Reste) {
  const TPlacement p = EmpilerLigne(kEcartChampsDevoir).Taille(largeur, hauteur).Centrer();
  // A fixed-size field takes no end gap, since another control may follow it on the row, as the
  // scale's label follows the coefficient.
  return largeur == TPlacement::Reste ? p.EcartApres(10) : p;
}
TPlacement ValeurApresPastilleDevoir() { return EmpilerLigne(4).Taille(TPlacement::Reste, TPlacement::Reste).EcartApres(10); }
// A check box in its framed panel, 4 pixels in and centred.
TPlacement CaseEncadreeDevoir(int32_t largeur) { return EmpilerLigne(4).Taille(largeur, 17).Centrer(); }

const TLigneFiche::TPaires kPlatDevoir = {{"BevelOuter", "bvNone"}};

// Parents come before their children, and an empty parent means the form itself. The order of the
// top-aligned panels is their order on screen. The table uses `kPlatDevoir` when it is
// initialised, so that constant has to stay defined above it.
const TDescriptionFiche DescriptionDevoir = {
    {"FicheDevoir", "TForm", "", Bornes(0, 0, 486, 560), {"", "Devoir"}, {}, clNone, 0,
     {{"BorderStyle", "bsDialog"}, {"Position", "poScreenCenter"}, {"ClientWidth", "470"}},
     {{"OnShow", "FormShow"}}},
    // The service. Each row: its label in the labels' column, then the value in the fields' column.
    {"PanelDevoir", "TPanel", "", Aligner(alTop, 108), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LigneService", "TPanel", "PanelDevoir", Empiler(6).Taille(TPlacement::Reste, 20), {}, {}, clNone, 0, kPlatDevoir},
    {"LabelService", "TLabel", "LigneService", EtiquetteDevoir(), {"EcnDevoirService", "Service"}, TPoliceFiche(8, fsBold)},
    {"PanelCouleurMatiereService", "TLumPanel", "LigneService", PastilleDevoir()},
    {"PanelMatiereService", "TLumPanel", "LigneService", ValeurApresPastilleDevoir(), {}, {}, clWhite, 0,
     {{"Alignment", "taLeftJustify"}}},
    {"LigneRessource", "TPanel", "PanelDevoir", Empiler(4).Taille(TPlacement::Reste, 20), {}, {}, clNone, 0, kPlatDevoir},
    {"LabelRessource", "TLabel", "LigneRessource", EtiquetteDevoir(), {"EcnDevoirElevesDeLaClasse", "El\xC3\xA8ves de la classe"}},
    {"PanelNomRessource", "TLumPanel", "LigneRessource", ValeurDevoir(), {}, {}, clWhite, 0, {{"Alignment", "taLeftJustify"}}},
    {"LigneProfesseur", "TPanel", "PanelDevoir", Empiler(4).Taille(TPlacement::Reste, 20), {}, {}, clNone, 0, kPlatDevoir},
    {"LabelProfesseur", "TLabel", "LigneProfesseur", EtiquetteDevoir(), {"KorConstProfesseur", "Professeur :"}},
    {"PanelNomProfesseur", "TLumPanel", "LigneProfesseur", ValeurDevoir(), {}, {}, clWhite, 0, {{"Alignment", "taLeftJustify"}}},
    {"LabelDevoir", "TLabel", "PanelDevoir", Empiler(10, 8), {"EcnDevoir", "Devoir"}, TPoliceFiche(8, fsBold)},
    // The assignment's details.
    {"PanelInfosDevoir", "TPanel", "", Aligner(alTop, 112), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LigneMatiereDevoir", "TPanel", "PanelInfosDevoir", Empiler(4).Taille(TPlacement::Reste, 20), {}, {}, clNone, 0, kPlatDevoir},
    {"LabelMatiereDevoir", "TLabel", "LigneMatiereDevoir", EtiquetteDevoir(), {"KorConstMatiere", "Mati\xC3\xA8re :"}},
    {"PanelCouleurMatiereDevoir", "TLumPanel", "LigneMatiereDevoir", PastilleDevoir()},
    {"PanelMatiereDevoir", "TLumPanel", "LigneMatiereDevoir", ValeurApresPastilleDevoir(), {}, {}, clWhite, 0,
     {{"Alignment", "taLeftJustify"}}},
    {"LigneDate", "TPanel", "PanelInfosDevoir", Empiler(6).Taille(TPlacement::Reste, 22), {}, {}, clNone, 0, kPlatDevoir},
    {"LabelDate", "TLabel", "LigneDate", EtiquetteDevoir(), {"EcnDevoirDate", "Date :"}},
    {"SaisieDateDevoir", "TDateTimePicker", "LigneDate", ValeurDevoir(110), {}, {}, clNone, 0, {},
     {{"OnChange", "SaisieDateDevoirChange"}}},
    {"LigneCoefficient", "TPanel", "PanelInfosDevoir", Empiler(5).Taille(TPlacement::Reste, 22), {}, {}, clNone, 0, kPlatDevoir},
    {"LabelCoefficient", "TLabel", "LigneCoefficient", EtiquetteDevoir(), {"EcnDevoirCoefficient", "Coefficient :"}},
    {"PanelCoeffDevoir", "TLumPanel", "LigneCoefficient", ValeurDevoir(60, 20), {"", "1,00"}, {}, clWhite, 0, {},
     {{"OnClick", "PanelCoeffDevoirClick"}}, LierDevoir(ChampDevoirCoefficient, kConvertisseurCoefficient)},
    {"LabelBareme", "TLabel", "LigneCoefficient", EmpilerLigne(20).Taille(80, 0).Centrer(), {"EcnDevoirBareme", "Bar\xC3\xA8me :"}},
    {"PanelBaremeDevoir", "TLumPanel", "LigneCoefficient", EmpilerLigne(2).Taille(60, 20).Centrer(), {"", "20"}, {}, clWhite,
     0, {}, {{"OnClick", "PanelBaremeDevoirClick"}}, LierDevoir(ChampDevoirBareme, kConvertisseurBareme)},
    {"ButtonInfosMoyennes", "TButton", "LigneCoefficient", EmpilerLigne(8).Taille(22, 22), {"", "?"}, {}, clNone, 0, {},
     {{"OnClick", "ButtonInfosMoyennesClick"}}},
    // The box hides when it cannot be changed: its label keeps its place under the fields.
    {"CBRamenerSur20", "TCheckBox", "PanelInfosDevoir", Bornes(134, 86, 18, 17), {}, {}, clNone, 0, {}, {},
     LierDevoir(ChampDevoirRamenerSur20)},
    {"LabelRamenerSur20", "TLabel", "PanelInfosDevoir", Bornes(154, 86, 306, 17),
     {"EcnDevoirLabelRamenersur20", "Ramener les notes sur 20 lors du calcul de la moyenne"}},
    // Optional assignment.
    {"PanelOptions", "TPanel", "", Aligner(alTop, 34), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelFacultatif", "TLabel", "PanelOptions", EtiquetteDevoir(), {"EcnDevoirFacultatif", "Facultatif :"}},
    {"PanelBonusFacultatif", "TLumPanel", "PanelOptions", ValeurDevoir(150, 24)},
    {"CheckBoxBonusFacultatif", "TCheckBox", "PanelBonusFacultatif", CaseEncadreeDevoir(140),
     {"EcnDevoirBonusFacultatif", "Comme un bonus"}, {}, clNone, 0, {}, {{"OnClick", "CheckBoxBonusFacultatifClick"}},
     LierDevoir(ChampDevoirBonusFacultatif)},
    {"PanelNoteFacultatif", "TLumPanel", "PanelOptions", EmpilerLigne(6).Taille(140, 24).Centrer()},
    {"CheckBoxNoteFacultatif", "TCheckBox", "PanelNoteFacultatif", CaseEncadreeDevoir(130),
     {"EcnDevoirNoteFacultative", "Comme une note"}, {}, clNone, 0, {}, {{"OnClick", "CheckBoxNoteFacultatifClick"}},
     LierDevoir(ChampDevoirNoteFacultatif)},
    {"ButtonInfos", "TButton", "PanelOptions", EmpilerLigne(8).Taille(22, 22).Centrer(), {"", "?"}, {}, clNone, 0, {},
     {{"OnClick", "ButtonInfosClick"}}},
    // Comment and lock.
    {"PanelCommentaire", "TPanel", "", Aligner(alTop, 34), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelCommentaire", "TLabel", "PanelCommentaire", EtiquetteDevoir(), {"EcnDevoirCommentaire", "Commentaire :"}},
    {"CommentaireDevoir", "TEdit", "PanelCommentaire", ValeurDevoir(180, 21), {}, {}, clNone, 0, {},
     {{"OnChange", "CommentaireDevoirChange"}}, LierDevoir(ChampDevoirCommentaire, "Texte")},
    {"PanelDevoirVerrouille", "TLumPanel", "PanelCommentaire", EmpilerLigne(12).Taille(134, 24).Centrer()},
    {"CBDevoirVerrouille", "TCheckBox", "PanelDevoirVerrouille", CaseEncadreeDevoir(124),
     {"EcnDevoirVerrouille", "Devoir verrouill\xC3\xA9"}, {}, clNone, 0, {}, {{"OnClick", "CBDevoirVerrouilleClick"}},
     LierDevoir(ChampDevoirVerrouille)},
    // Publication on the web: its label wider than the column, the date right after it.
    {"PanelPublicationInternet", "TPanel", "", Aligner(alTop, 32), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelTitrePublication", "TLabel", "PanelPublicationInternet", EmpilerLigne(8).Centrer(),
     {"EcnDevoirDatePublicationSurInternet", "Date de publication sur Internet :"}},
    {"SaisieDatePublication", "TDateTimePicker", "PanelPublicationInternet", EmpilerLigne(8).Taille(110, 22).Centrer()},
    // The rows: one per class service, with its periods.
    {"PanelInfosServices", "TPanel", "", Aligner(alTop, 126), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"LabelPeriode", "TLabel", "PanelInfosServices", Empiler(4, 8), {"EcnDevoirPeriodes", "P\xC3\xA9riodes"},
     TPoliceFiche(8, fsBold)},
    {"ListeDetailDevoir", "TLumStringList", "PanelInfosServices", Empiler(2, 8).Taille(TPlacement::Reste, TPlacement::Reste).EcartApres(6),
     {}, TPoliceFiche(8, 0, "Arial"), clWhite, 0,
     {{"FixedCols", "0"}, {"RowCount", "1"}, {"DefaultRowHeight", "19"}, {"ScrollBars", "ssVertical"},
      {"LumOptions", "AvecModification"}}},
    // Buttons.
    {"PanelBoutons", "TPanel", "", Aligner(alBottom, 40), {}, {}, clNone, 0, {{"BevelOuter", "bvNone"}}},
    {"BtnSupprimer", "TButton", "PanelBoutons", EmpilerLigne(8, 8).Taille(80, 25), {"KorConstSupprimer", "Supprimer"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}, {{"OnClick", "BtnSupprimerClick"}}},
    {"BtnAnnulerFermer", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstAnnuler", "Annuler"}, {}, clNone, 0,
     {{"ModalResult", "mrCancel"}}},
    {"BtnCreerValider", "TButton", "PanelBoutons", BoutonBarre(), {"KorConstValider", "Valider"}, {}, clNone, 0,
     {{"ModalResult", "mrOk"}}, {{"OnClick", "BtnCreerValiderClick"}}},
};

// The names must match those written in the description. The period list is missing here because
// its callbacks are attached in the constructor.
const TGestionnairesFiche& GestionnairesDevoir() {
  using F = TFicheDevoir;
  static const TGestionnairesFiche gestionnaires = {
      {"FormShow", &F::FormShow},
      {"PanelCoeffDevoirClick", &F::PanelCoeffDevoirClick},
      {"PanelBaremeDevoirClick", &F::PanelBaremeDevoirClick},
      {"SaisieDateDevoirChange", &F::SaisieDateDevoirChange},
      {"CheckBoxBonusFacultatifClick", &F::CheckBoxBonusFacultatifClick},
      {"CheckBoxNoteFacultatifClick", &F::CheckBoxNoteFacultatifClick},
      {"CBDevoirVerrouilleClick", &F::CBDevoirVerrouilleClick},
      {"CommentaireDevoirChange", &F::CommentaireDevoirChange},
      {"BtnCreerValiderClick", &F::BtnCreerValiderClick},
      {"BtnSupprimerClick", &F::BtnSupprimerClick},
      {"ButtonInfosClick", &F::ButtonInfosClick},
      {"ButtonInfosMoyennesClick", &F::ButtonInfosMoyennesClick},
  };
  return gestionnaires;
}

// The cancel button stops answering Escape while an in-place entry runs, whatever way it ends.
class TGardeEchapDevoir {
 public:
  explicit TGardeEchapDevoir(TButton* bouton) : bouton_(bouton), cancel_(bouton->Cancel) { bouton_->Cancel = false; }
  // Puts back the value found at the start rather than true, so nested guards leave the button as
  // it was.
  ~TGardeEchapDevoir() { bouton_->Cancel = cancel_; }
  // A copy would restore the button a second time, possibly while another entry is running.
  TGardeEchapDevoir(const TGardeEchapDevoir&) = delete;
  TGardeEchapDevoir& operator=(const TGardeEchapDevoir&) = delete;

 private:
  TButton* bouton_;
  bool cancel_;
};

// The school year [first day, first day + 364].
void BornesAnneeDevoir(double& debut, double& fin) {
  debut = DonnerDebutAnneeScolaireClasses();
  fin = debut + 364;
}

// Takes UTF-8 text, so base text must be converted first. The kind of box follows from the
// buttons: a yes/no question is a confirmation, anything else an information.
int32_t AfficherMessageDevoir(const std::string& texteUtf8, uint8_t boutons) {
  return AfficherMessage(true, texteUtf8, "", boutons == mdbOuiNon ? kmConfirmation : kmInformation, boutons, nullptr, 0,
                         0, 0, true);
}

}  // namespace

void EnregistrerFicheDevoir() { EnregistrerDescriptionFiche("FicheDevoir", DescriptionDevoir, GestionnairesDevoir()); }

// Builds the controls, binds them to `Valeurs`, then looks up the pointers by name and sets up the
// date limits and the list's columns. `Valeurs` is filled after construction, so what depends on
// it waits for `FormShow`.
TFicheDevoir::TFicheDevoir(TComponent* AOwner) : TForm(AOwner) {
  ConstruireFiche(*this, DescriptionDevoir, GestionnairesDevoir());
  // The first function reads a value for display, the second stores an entered one. Both return
  // false for a field number they do not know.
  DefinirSourceChamps(*this, kTableDevoir,
                      {[this](int32_t champ, TGenreValeurChamp, TValeurChamp& v) {
                         const TValeursDevoir& d = Valeurs;
                         switch (champ) {
                           case ChampDevoirCoefficient: v = int64_t(d.Coefficient); break;
                           case ChampDevoirBareme: v = int64_t(d.Bareme); break;
                           // Brought back to 20 only means something for another scale.
                           case ChampDevoirRamenerSur20: v = int64_t(d.Bareme != NOTE_VINGT && d.RamenerSur20); break;
                           case ChampDevoirBonusFacultatif: v = int64_t(d.BonusFacultatif); break;
                           case ChampDevoirNoteFacultatif: v = int64_t(d.NoteFacultatif); break;
                           case ChampDevoirVerrouille: v = int64_t(d.Verrouille); break;
                           // `Valeurs` holds the comment in UTF-8 while the binding exchanges base
                           // text, hence a conversion each way.
                           case ChampDevoirCommentaire: v = TexteEcranVersBase(d.Commentaire); break;
                           default: return false;
                         }
                         return true;
                       },
                       [this](int32_t champ, uint16_t, const TValeurChamp& v) {
                         TValeursDevoir& d = Valeurs;
                         // The only text field is handled first: asking for an integer below would
                         // throw on a value holding a string.
                         if (champ == ChampDevoirCommentaire) {
                           d.Commentaire = TexteBaseVersEcran(std::get<std::string>(v));
                           return true;
                         }
                         const int64_t n = std::get<int64_t>(v);
                         switch (champ) {
                           case ChampDevoirCoefficient: d.Coefficient = TNote(n); break;
                           case ChampDevoirBareme: d.Bareme = TNote(n); break;
                           case ChampDevoirRamenerSur20: d.RamenerSur20 = n != 0; break;
                           case ChampDevoirBonusFacultatif: d.BonusFacultatif = n != 0; break;
                           case ChampDevoirNoteFacultatif: d.NoteFacultatif = n != 0; break;
                           case ChampDevoirVerrouille: d.Verrouille = n != 0; break;
                           default: return false;
                         }
                         return true;
                       }});
  // Each pair joins the address of a member pointer to the name of its control. A pointer missing
  // from these tables would stay unset.
  for (auto [p, nom] : {std::pair{&PanelMatiereService, "PanelMatiereService"},
                        {&PanelCouleurMatiereService, "PanelCouleurMatiereService"},
                        {&PanelNomRessource, "PanelNomRessource"},
                        {&PanelNomProfesseur, "PanelNomProfesseur"},
                        {&PanelMatiereDevoir, "PanelMatiereDevoir"},
                        {&PanelCouleurMatiereDevoir, "PanelCouleurMatiereDevoir"},
                        {&PanelCoeffDevoir, "PanelCoeffDevoir"},
                        {&PanelBaremeDevoir, "PanelBaremeDevoir"},
                        {&PanelBonusFacultatif, "PanelBonusFacultatif"},
                        {&PanelNoteFacultatif, "PanelNoteFacultatif"},
                        {&PanelDevoirVerrouille, "PanelDevoirVerrouille"}})
    *p = &ControleFiche<TLumPanel>(*this, nom);
  for (auto [p, nom] : {std::pair{&LabelProfesseur, "LabelProfesseur"}, {&LabelMatiereDevoir, "LabelMatiereDevoir"},
                        {&LabelRessource, "LabelRessource"}, {&LabelRamenerSur20, "LabelRamenerSur20"},
                        {&LabelFacultatif, "LabelFacultatif"}})
    *p = &ControleFiche<TLabel>(*this, nom);
  for (auto [p, nom] : {std::pair{&CBRamenerSur20, "CBRamenerSur20"}, {&CheckBoxBonusFacultatif, "CheckBoxBonusFacultatif"},
                        {&CheckBoxNoteFacultatif, "CheckBoxNoteFacultatif"}, {&CBDevoirVerrouille, "CBDevoirVerrouille"}})
    *p = &ControleFiche<TCheckBox>(*this, nom);
  for (auto [p, nom] : {std::pair{&PanelDevoir, "PanelDevoir"}, {&PanelInfosDevoir, "PanelInfosDevoir"},
                        {&PanelOptions, "PanelOptions"}, {&PanelCommentaire, "PanelCommentaire"},
                        {&PanelPublicationInternet, "PanelPublicationInternet"},
                        {&PanelInfosServices, "PanelInfosServices"}, {&PanelBoutons, "PanelBoutons"}})
    *p = &ControleFiche<TPanel>(*this, nom);
  for (auto [p, nom] : {std::pair{&BtnCreerValider, "BtnCreerValider"}, {&BtnAnnulerFermer, "BtnAnnulerFermer"},
                        {&BtnSupprimer, "BtnSupprimer"}, {&ButtonInfos, "ButtonInfos"},
                        {&ButtonInfosMoyennes, "ButtonInfosMoyennes"}})
    *p = &ControleFiche<TButton>(*this, nom);
  SaisieDateDevoir = &ControleFiche<TDateTimePicker>(*this, "SaisieDateDevoir");
  SaisieDatePublication = &ControleFiche<TDateTimePicker>(*this, "SaisieDatePublication");
  CommentaireDevoir = &ControleFiche<TEdit>(*this, "CommentaireDevoir");
  ListeDetailDevoir = &ControleFiche<TLumStringList>(*this, "ListeDetailDevoir");
  double debut = 0, fin = 0;
  BornesAnneeDevoir(debut, fin);
  // Both pickers get the school year's limits here; `FormShow` later raises the publication's
  // minimum to the assignment's date.
  for (TDateTimePicker* d : {SaisieDateDevoir, SaisieDatePublication}) {
    d->SetMinDate(debut);
    d->SetMaxDate(fin);
  }
  // The rows' columns: the class of the row's service, its first and its second period.
  TLumStringList& l = *ListeDetailDevoir;
  // A title row gives a negative difference, which becomes a huge unsigned index and is stopped by
  // the range tests of the users. `l` refers to the list itself, so the copies held by the columns
  // remain usable after the constructor.
  const auto ligne = [&l](int32_t row) { return static_cast<std::size_t>(row - l.FixedRows()); };
  const auto titre = [](const char* cle, const char* defaut) {
    // Only the pointers are captured, which is enough for the string literals passed below, as
    // they last for the whole program.
    return [cle, defaut](TLumStringList* liste, int32_t, int32_t, TRect& r, TListLumDrawState) {
      TCanvas& c = liste->Canvas();
      c.Font.Style = TFontStyles(c.Font.Style | fsBold);
      c.Font.Color = clBlack;
      DessinerTexteCentre(c, r, TexteCleVersEcran(cle, defaut), liste->Enabled());
    };
  };
  // One painter for the three columns. It reads `Valeurs` at each drawing, so a repaint is enough
  // to show a changed period.
  const auto texte = [this, ligne](int colonne) {
    return [this, ligne, colonne](TLumStringList* liste, int32_t, int32_t row, TRect& r, TListLumDrawState) {
      const std::size_t i = ligne(row);
      if (i >= Valeurs.Lignes.size()) return;
      const TLigneDevoir& x = Valeurs.Lignes[i];
      TArticleService a;
      const uint32_t classe = LireService(x.Service, a) ? a.Classe : 0;
      std::string t;
      // The class column also takes its colour from the first period; only the third column
      // switches to the second one.
      uint32_t periode = x.Periode1;
      if (colonne == 1) t = DonnerNomClasseDeReference(classe);
      if (colonne == 2) t = DonnerLibellePeriode(x.Periode1);
      if (colonne == 3) {
        periode = x.Periode2;
        t = x.Periode2 != 0 ? DonnerLibellePeriode(x.Periode2) : std::string();
      }
      TCanvas& c = liste->Canvas();
      // The short-circuit skips the lookup for period 0, so an empty second period keeps black.
      c.Font.Color = periode != 0 && DonnerIndicateur2PeriodeDeClasse(periode, classe) != 0 ? clBtnFace : clBlack;
      DessinerTexteCellule(c, r, 2, 2, TexteBaseVersEcran(t), DT_LEFT | DT_SINGLELINE);
    };
  };
  const auto editeur = [this, ligne](bool seconde) {
    return [this, ligne, seconde](TLumStringList*, int32_t, int32_t row, TypeToucheDeValidation&, bool& continuer) {
      // The list's own cell entry stops here; the choice is made through `EditerPeriode`.
      continuer = false;
      EditerPeriode(ligne(row), seconde);
    };
  };
  // The class column gets no entry callback: it is fixed by the row's service.
  l.AjouterColonne("1", 90, titre("EcnDevoirEleve", "El\xE8ves"), {}, texte(1), {}, "");
  l.AjouterColonne("2", 80, titre("EcnDevoirPeriode1", "P\xE9riode 1"), {}, texte(2), editeur(false), "");
  l.AjouterColonne("3", 80, titre("EcnDevoirPeriode2", "P\xE9riode 2"), {}, texte(3), editeur(true), "");
}

void TFicheDevoir::AfficherValeurs() {
  // Filling a check box can fire its click handler. The flag makes those handlers return, so that
  // a display is not taken for a user's choice.
  miseAJour_ = true;
  AfficherChampsLies(*this, kTableDevoir);
  miseAJour_ = false;
}

// Recomputes what can be used from `Valeurs` and `Fige`. To be called after any change of the
// lock, the scale, the options or the periods, once `Fige` is up to date.
void TFicheDevoir::AppliquerActivation() {
  const TActivationDevoir a = CalculerActivationDevoir(Valeurs.Modifiable, Valeurs.Verrouille, Fige);
  for (TControl* c : std::initializer_list<TControl*>{PanelInfosDevoir, CommentaireDevoir, PanelCommentaire,
                                                       CheckBoxBonusFacultatif, CheckBoxNoteFacultatif, BtnSupprimer,
                                                       SaisieDateDevoir, PanelCoeffDevoir, PanelBaremeDevoir})
    c->SetEnabled(a.InfosDevoir);
  PanelInfosServices->SetEnabled(a.InfosServices);
  ListeDetailDevoir->SetEnabled(a.InfosServices);
  LabelFacultatif->SetEnabled(a.InfosServices);
  CBDevoirVerrouille->SetEnabled(a.Verrou);
  BtnCreerValider->SetEnabled(a.CreerValider);
  const bool autreBareme = Valeurs.Bareme != NOTE_VINGT;
  CBRamenerSur20->SetEnabled(a.InfosDevoir && autreBareme && !Valeurs.Creation);
  LabelRamenerSur20->SetEnabled(CBRamenerSur20->Enabled());
  if (Valeurs.Creation) CBRamenerSur20->SetEnabled(a.InfosDevoir && autreBareme);
  // The coloured frames repeat the state of the boxes they hold, so they are refreshed with the
  // activation.
  PanelDevoirVerrouille->SetColor(Valeurs.Verrouille ? clRed : clBtnFace);
  PanelBonusFacultatif->SetColor(Valeurs.BonusFacultatif ? clLime : clBtnFace);
  PanelNoteFacultatif->SetColor(Valeurs.NoteFacultatif ? COULEUR_NOTE_FACULTATIVE : clBtnFace);
  // The list is painted by hand and shows new periods only after a redraw.
  ListeDetailDevoir->InvaliderListe();
}

// Prepares the form for the `Valeurs` it was given. The dates are corrected before they reach the
// pickers, the hidden panels are settled before the height is added up, and `Fige` is computed
// before the activation that reads it.
void TFicheDevoir::FormShow() {
  const bool creation = Valeurs.Creation, modifiable = Valeurs.Modifiable;
  // Read-only takes precedence over creation: without the right to modify, the title announces a
  // consultation.
  const char* prefixe = !modifiable ? "KorConstVisualisation" : (creation ? "EcnDevoirCreation" : "KorConstModification");
  // The literal is split after the accent because the a that follows is a hexadecimal digit and
  // would join the escape.
  const char* defautPrefixe = !modifiable ? "Visualisation" : (creation ? "Cr\xE9" "ation" : "Modification");
  SetCaption(TexteCleVersEcran(prefixe, defautPrefixe) + " " +
             (Valeurs.PeriodesSeules ? TexteCleVersEcran("EcnDevoirPeriodeDuDevoir", "des p\xE9riodes du devoir")
                                     : TexteCleVersEcran("EcnDevoirDUnDevoir", "d'un devoir")));
  BtnCreerValider->SetCaption(creation && modifiable ? TexteCleVersEcran("KorConstCreer", "Cr\xE9" "er")
                                                     : TexteCleVersEcran("KorConstValider", "Valider"));
  BtnSupprimer->SetVisible(modifiable && !creation);
  CBDevoirVerrouille->SetVisible(!creation);
  PanelDevoirVerrouille->SetVisible(!creation);
  // In consultation the box is hidden for a scale of 20, where it has nothing to tell.
  CBRamenerSur20->SetVisible(modifiable || Valeurs.Bareme != NOTE_VINGT);
  // The service, its subject, its class or group and its teacher.
  TArticleService a;
  if (LireService(Valeurs.Service, a)) {
    const uint32_t matiere = DonnerMatiereService(Valeurs.Service);
    const std::string libelle = TexteBaseVersEcran(DonnerLibelleMatiereDeReference(matiere, false));
    PanelMatiereService->SetCaption(libelle + "  ");
    const TColor couleur = static_cast<TColor>(DonnerCouleurMatiereDeReference(matiere));
    PanelCouleurMatiereService->SetColor(couleur);
    PanelCouleurMatiereDevoir->SetColor(couleur);
    // A sub-service shows its own sub-subject in the details, while the panel above and both
    // colour marks keep the subject found for the service.
    if (EstSousService(a)) {
      LabelMatiereDevoir->SetCaption(TexteCleVersEcran("EcnDevoirSousMatiere", "Sous-mati\xE8re") + " :");
      PanelMatiereDevoir->SetCaption(TexteBaseVersEcran(DonnerNomSousMatiere(a.Matiere)) + "  ");
    } else {
      LabelMatiereDevoir->SetCaption(TexteCleVersEcran("KorConstMatiere", "Mati\xE8re") + " :");
      PanelMatiereDevoir->SetCaption(libelle + "  ");
    }
    const bool groupe = a.Groupe != 0;
    LabelRessource->SetCaption(groupe ? TexteCleVersEcran("EcnDevoirElevesDuGroupe", "El\xE8ves du groupe")
                                      : TexteCleVersEcran("EcnDevoirElevesDeLaClasse", "El\xE8ves de la classe"));
    // The group comes first: a service having both a class and a group is shown under the group's
    // name.
    PanelNomRessource->SetCaption(TexteBaseVersEcran(
        groupe ? DonnerNomGroupeDeReference(a.Groupe) : DonnerNomClasseDeReference(a.Classe)));
    PanelNomProfesseur->SetCaption(
        TexteBaseVersEcran(DonnerCiviliteNomProfesseurDeReference(a.Professeur, false, true)));
  }
  const bool modeProfesseur = EstModeProfesseur();
  LabelProfesseur->SetVisible(!modeProfesseur);
  PanelNomProfesseur->SetVisible(!modeProfesseur);
  // The dates inside the school year.
  double debut = 0, fin = 0;
  BornesAnneeDevoir(debut, fin);
  Valeurs.Date = std::clamp(Valeurs.Date, debut, fin);
  // The publication is first pushed up to the assignment's date, then kept inside the year: an
  // assignment of day 100 with publication on day 90 is shown as published on day 100.
  Valeurs.DatePublication = std::clamp(std::max(Valeurs.DatePublication, Valeurs.Date), debut, fin);
  SaisieDateDevoir->SetDate(Valeurs.Date);
  SaisieDatePublication->SetMinDate(Valeurs.Date);
  SaisieDatePublication->SetDate(Valeurs.DatePublication);
  SaisieDatePublication->SetEnabled(modifiable);
  // No limit in the control itself: it would not count in base characters, so
  // `CommentaireDevoirChange` does the cutting.
  CommentaireDevoir->MaxLength = 0;
  AfficherValeurs();
  ListeDetailDevoir->DefinirNombreLignes(static_cast<int32_t>(Valeurs.Lignes.size()), 1, 0);
  Fige = EstDevoirFige(Valeurs);
  // Only the period list and the buttons are left, without the one that deletes.
  if (Valeurs.PeriodesSeules) {
    for (TControl* c : std::initializer_list<TControl*>{PanelDevoir, PanelInfosDevoir, PanelOptions, PanelCommentaire,
                                                         PanelPublicationInternet, BtnSupprimer})
      c->SetVisible(false);
  }
  // Adds up the visible panels to fit the window. With the heights of the description, the full
  // form gives 108 + 112 + 34 + 34 + 32 + 126 + 40 + 8 = 494, and the periods alone 126 + 40 + 8 =
  // 174.
  int32_t hauteur = PanelBoutons->Height() + 8;
  for (TControl* c : std::initializer_list<TControl*>{PanelDevoir, PanelInfosDevoir, PanelOptions, PanelCommentaire,
                                                       PanelPublicationInternet, PanelInfosServices})
    if (c->Visible()) hauteur += c->Height();
  SetClientSize(ClientWidth(), hauteur);
  ReplacerControles(*this);
  AppliquerActivation();
}

// Enters the coefficient over its panel, on a local copy: an abandoned entry leaves `Valeurs` as
// it was.
void TFicheDevoir::PanelCoeffDevoirClick(TComponent*) {
  if (!Valeurs.Modifiable) return;
  // Without the guard, Escape would press the cancel button and close the form instead of ending
  // the entry.
  TGardeEchapDevoir garde(BtnAnnulerFermer);
  TypeToucheDeValidation touche{};
  TNoteMot coefficient = Valeurs.Coefficient;
  if (!SaisirCoefficientDansRect(PanelInfosDevoir, PanelCoeffDevoir->BoundsRect(), true, 0, 0, 99 * 256, false, nullptr,
                                 touche, coefficient))
    return;
  Valeurs.Coefficient = coefficient;
  AfficherValeurs();
  BtnCreerValider->SetFocus();
}

// Works on a local copy, so neither an abandoned entry nor a refused confirmation changes the
// scale.
void TFicheDevoir::PanelBaremeDevoirClick(TComponent*) {
  if (!Valeurs.Modifiable) return;
  TNoteMot bareme = Valeurs.Bareme;
  {
    // The guard covers the entry alone; the block ends it before the confirmation is asked.
    TGardeEchapDevoir garde(BtnAnnulerFermer);
    TypeToucheDeValidation touche{};
    if (!SaisirBaremeDansRect(PanelInfosDevoir, PanelBaremeDevoir->BoundsRect(), true, 0, 256, 100 * 256, false, nullptr,
                              touche, bareme))
      return;
  }
  if (BaremeDemandeConfirmation(Valeurs, bareme) &&
      AfficherMessageDevoir(TexteBaseVersEcran(TexteConfirmationBaremeDevoir(bareme)), mdbOuiNon) !=
          reponseOui)
    return;
  Valeurs.Bareme = bareme;
  // Dropped from the values too, so choosing another scale later starts with the box unticked.
  if (bareme == NOTE_VINGT) Valeurs.RamenerSur20 = false;
  AfficherValeurs();
  // The scale decides whether the re-scaling box can be used.
  AppliquerActivation();
  BtnCreerValider->SetFocus();
}

// Moving the assignment also moves its publication to the same day, replacing a later date chosen
// before.
void TFicheDevoir::SaisieDateDevoirChange(TComponent*) {
  Valeurs.Date = SaisieDateDevoir->Date();
  Valeurs.DatePublication = Valeurs.Date;
  // The minimum goes first: when the assignment moves to an earlier day, the old minimum would
  // still lie after the date about to be set.
  SaisieDatePublication->SetMinDate(Valeurs.Date);
  SaisieDatePublication->SetDate(Valeurs.Date);
}

void TFicheDevoir::CheckBoxBonusFacultatifClick(TComponent*) {
  if (miseAJour_ || !Valeurs.Modifiable || Fige) return;
  Valeurs.BonusFacultatif = CheckBoxBonusFacultatif->Checked();
  // The two ways of being optional exclude each other, but both may be off. `AfficherValeurs` then
  // unticks the other box.
  if (Valeurs.BonusFacultatif) Valeurs.NoteFacultatif = false;
  AfficherValeurs();
  AppliquerActivation();
}

// Same course as the bonus box, with the roles exchanged.
void TFicheDevoir::CheckBoxNoteFacultatifClick(TComponent*) {
  if (miseAJour_ || !Valeurs.Modifiable || Fige) return;
  Valeurs.NoteFacultatif = CheckBoxNoteFacultatif->Checked();
  if (Valeurs.NoteFacultatif) Valeurs.BonusFacultatif = false;
  AfficherValeurs();
  AppliquerActivation();
}

// Nothing is saved yet: the lock changes what can be used in the form at once and is stored on
// validation.
void TFicheDevoir::CBDevoirVerrouilleClick(TComponent*) {
  if (miseAJour_ || !Valeurs.Modifiable || Fige) return;
  Valeurs.Verrouille = CBDevoirVerrouille->Checked();
  AppliquerActivation();
}

// Cuts the text as it is typed or pasted, then keeps it in `Valeurs`. It also runs when
// `AfficherValeurs` fills the field, which merely brings the same text back.
void TFicheDevoir::CommentaireDevoirChange(TComponent*) {
  std::string texte = CommentaireDevoir->Text();
  if (LimiterCommentaireDevoir(texte)) {
    // Read before the text is replaced, as replacing it may move the cursor.
    const int32_t curseur = CommentaireDevoir->SelStart();
    CommentaireDevoir->SetText(texte);  // fires this handler again, on a text short enough
    CommentaireDevoir->SetSelStart(std::min<int32_t>(curseur, static_cast<int32_t>(texte.size())));
  }
  Valeurs.Commentaire = texte;
}

// Checks the period in place, lets the user choose, then checks the choice. A refusal at either
// step shows its message and changes nothing.
void TFicheDevoir::EditerPeriode(std::size_t ligne, bool seconde) {
  if (ligne >= Valeurs.Lignes.size() || !Valeurs.Modifiable) return;
  if (const std::string refus = RefusEditionPeriodeDevoir(Valeurs, ligne, seconde); !refus.empty()) {
    AfficherMessageDevoir(TexteCleVersEcran(refus.c_str(), "Cette p\xE9riode est cl\xF4tur\xE9" "e et le devoir est not\xE9."),
                          mdbOk);
    return;
  }
  TTableDomaine::TPosition service(TableService());
  // Makes the row's service the current record, since `ChoisirPeriode` is not told which service
  // it is for.
  LireArticleXi(TableService().Xi(), Valeurs.Lignes[ligne].Service);
  if (!ChoisirPeriode(ListeDetailDevoir, seconde)) return;
  const std::string refus = ChangerPeriodeLigneDevoir(Valeurs, ligne, seconde, DonnerNumeroChoisi());
  if (!refus.empty()) {
    AfficherMessageDevoir(TexteCleVersEcran(refus.c_str(), "P\xE9riode impossible."), mdbOk);
    return;
  }
  // The frozen state depends on the rows' periods, so it is computed again before the activation.
  Fige = EstDevoirFige(Valeurs);
  AppliquerActivation();
}

// Gathers what the bound controls and the two unbound date pickers hold, then stores it.
// `Enregistre` keeps the outcome.
void TFicheDevoir::BtnCreerValiderClick(TComponent*) {
  // Must come before the write: the re-scaling box has no click handler, and this is where its
  // state enters `Valeurs`.
  ValiderChampsLies(*this, kTableDevoir);
  Valeurs.Date = SaisieDateDevoir->Date();
  Valeurs.DatePublication = SaisieDatePublication->Date();
  Enregistre = EnregistrerDevoir(Valeurs);
  if (Enregistre) return;
  // A refused write keeps the form open with the user's values.
  AfficherMessageDevoir(TexteCleVersEcran("EcnDevoirEnregistrementImpossible", "Le devoir n'a pas pu \xEAtre enregistr\xE9."),
                        mdbOk);
  // The button carries `mrOk`, which would close the form; resetting it here keeps the form open.
  ModalResult = mrNone;
}

void TFicheDevoir::BtnSupprimerClick(TComponent*) {
  if (AfficherMessageDevoir(TexteCleVersEcran("EcnDevoirConfirmerSuppression", "Voulez-vous supprimer ce devoir ?"), mdbOuiNon) !=
      reponseOui)
    return;
  // `SupprimerDevoir` takes no number and acts on the current record, so the assignment has to be
  // made current just before.
  if (!TableDevoir().Existe(Valeurs.Devoir) || !LireArticleXi(TableDevoir().Xi(), Valeurs.Devoir)) return;
  SupprimerDevoir();
  // The outcome is judged by whether the record is still there.
  Enregistre = !TableDevoir().Existe(Valeurs.Devoir);
  if (Enregistre) return;
  AfficherMessageDevoir(TexteCleVersEcran("EcnDevoirSuppressionImpossible", "Le devoir n'a pas pu \xEAtre supprim\xE9."), mdbOk);
  ModalResult = mrNone;
}

void TFicheDevoir::ButtonInfosClick(TComponent*) { AfficherInfosDevoirsFacultatifs(0); }
void TFicheDevoir::ButtonInfosMoyennesClick(TComponent*) { AfficherInfosDevoirsFacultatifs(1); }

namespace {

// The calendar's today, as a day count.
double DateDuJourDevoir() { return std::floor(MaintenantCalendrier()); }

// Shows the form for the values, then queues it for release and refreshes the grade entry.
int32_t MontrerFicheDevoir(TValeursDevoir valeurs) {
  // A form from an earlier opening may still be waiting for its release; it is deleted now, before
  // the global is overwritten.
  if (RetirerFicheALiberer(FicheDevoir)) delete FicheDevoir;
  FicheDevoir = new TFicheDevoir(&Application());
  TFicheDevoir* fiche = FicheDevoir;
  // The values must be in place before `ShowModal`, whose `FormShow` reads them.
  fiche->Valeurs = std::move(valeurs);
  const int32_t resultat = fiche->ShowModal();
  // Queued rather than deleted on the spot, so the object outlives the end of its own modal loop.
  AjouterFicheALiberer(fiche, FicheDevoir);
  if (CrochetActualiserAffichageNotes) CrochetActualiserAffichageNotes();
  return resultat;
}

// The user may change the service's assignments: the grade-entry right, and no teacher record or
// a teacher of the service.
}  // namespace

// The grade-entry right is needed in every case, and is not enough for a teacher: number 5 must
// also teach the service. Numbers 0 and 1 pass without that second test.
bool DevoirModifiablePour(uint32_t service) {
  const uint32_t professeur = DonnerProfesseurConnecte();
  return AvecDroitSaisieNotes() && (professeur <= 1 || EstProfesseurDuService(professeur, service));
}

// Opens the current record of the assignment table; without a valid one it returns as if
// cancelled.
int32_t OuvrirFicheDevoir(bool periodesSeules) {
  if (TableDevoir().Xi() == nullptr || !TableDevoir().Existe(TableDevoir().NumeroCourant())) return mrCancel;
  // Copied out, because the calls below may move the tables while the values are being filled.
  const TArticleDevoir d = DevoirCourant();
  TValeursDevoir v;
  v.PeriodesSeules = periodesSeules;
  v.Devoir = TableDevoir().NumeroCourant();
  v.Service = d.Service;
  v.Modifiable = DevoirModifiablePour(d.Service);
  v.Date = d.Date;
  v.DatePublication = d.DatePublication;
  v.Coefficient = d.Coefficient;
  // A stored scale of 0 is read as 20, so the form starts with a usable scale.
  v.Bareme = d.Bareme != 0 ? d.Bareme : NOTE_VINGT;
  v.RamenerSur20 = d.RamenerSur20 != 0;
  v.Verrouille = d.Verrouille != 0;
  // The bonus flag counts only together with the optional flag; alone it ticks neither box.
  v.BonusFacultatif = d.Facultatif != 0 && d.Bonus != 0;
  v.NoteFacultatif = d.Facultatif != 0 && d.Bonus == 0;
  v.Commentaire = TexteBaseVersEcran(d.Commentaire.Lire());
  v.Lignes = LignesDevoir(d.Service, v.Devoir, false);
  return MontrerFicheDevoir(std::move(v));
}

int32_t OuvrirFicheCreationDevoir(uint32_t service) {
  TArticleService a;
  if (!LireService(service, a)) return mrCancel;
  // A service with both a class and a group is replaced by the group's own, so that `LignesDevoir`
  // can give one row per class of the group. If none is found, the service received is kept.
  if (a.Classe != 0 && a.Groupe != 0) {
    // A class part stands for its group's service.
    TTableDomaine::TPosition position(TableService());
    // The search starts from the current record, hence the read just before it.
    if (LireArticleXi(TableService().Xi(), service) && PositionnerServiceDeGroupeCorrespondant())
      service = TableService().NumeroCourant();
  }
  TValeursDevoir v;
  v.Creation = true;
  v.Service = service;
  v.Modifiable = DevoirModifiablePour(service);
  // A new assignment is dated today and published the same day; `FormShow` brings both back inside
  // the school year if today lies outside it.
  v.Date = DateDuJourDevoir();
  v.DatePublication = v.Date;
  // No relation exists yet, so assignment 0 is passed and the periods come from the defaults of
  // each class.
  v.Lignes = LignesDevoir(service, 0, true);
  return MontrerFicheDevoir(std::move(v));
}

}  // namespace korvale

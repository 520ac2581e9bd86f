// EcnParametre: the value lists of the base (levels, subject equivalences, student regimes,
// tracks, disciplines, mentions), their description and captions without controls.
//
// - `GenreParametre` 0 to 5; `DESCRIPTIONS_LISTES_PARAMETRE` gives each kind its tab caption, its
//   list title, its columns (name, width, title key, longest entry; 0 not editable), the columns a
//   creation starts in and goes on to, the label's length used by type-ahead, whether the first
//   record in label order is hidden (levels) and the purge button's captions (none: no button).
// - `LibellePurgeParametre` is the purge button's caption for n values that can go;
//   `TitreListeParametre` the list title with its counts.
// - `CodeRegimeSaisi`: a national code of one character gets a trailing blank, so a stored code is
//   always two characters.
// - `TListeValeursParametre` is what a list shows and does, without a control: its rows are the
//   table's records in label order (key 2) less the hidden first one; it tells each row's text,
//   whether the value is in use or built in, counts what the purge can delete, checks a deletion
//   (the refusal's message key, none when it may go), renames or creates with the duplicate and
//   built-in refusals, and finds the row of a typed text. The kinds' operations are one table
//   (`OPERATIONS_LISTES_PARAMETRE`); a kind whose creation spans two columns (tracks, disciplines)
//   goes through two steps: `CommencerCreation` holds the first column's text (unit state, kept
//   across openings of the screen) and `TerminerCreation` makes the value with the second
//   column's text or value; leaving between the two creates nothing.
// - Each column names its text reader (the current record's text), whether its cells are greyed
//   (built-in values, or always) and each list which values are drawn red (the unused ones, or
//   for the mentions the ones in use); the regimes' texts and switches are EcnRegimeEleve's.
// - `TFicheParametre` is the screen over those lists, docked by the general parameters window
//   (`AfficherFicheParametre` / `FermerFicheParametre`): one tab by kind; the tabs of the levels,
//   equivalences, tracks, disciplines and mentions share one list panel moved onto the current
//   tab, the regimes have their own list. The columns are the kind's description drawn through
//   the text-column helper; one editor reads what a column does from its description.
// Texts are Windows-1252. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/ui/ComCtrls.h"
#include "toolkit/ui/ExtCtrls.h"
#include "toolkit/ui/Forms.h"
#include "toolkit/ui/StdCtrls.h"
#include "ui/lists/LumStringList.h"

namespace korvale {

struct TListeNumeros;
class TTableDomaine;

enum : uint8_t {
  ParametreNiveaux = 0,
  ParametreEquivalences,
  ParametreRegimes,
  ParametreFilieres,
  ParametreDisciplines,
  ParametreMentions,
};
constexpr int32_t NOMBRE_GENRES_PARAMETRE = 6;

// Light-grey cells: never, those of built-in values, every cell of the column.
enum : uint8_t { GriseJamais = 0, GriseIntegre, GriseToujours };
// What editing a column does: nothing, its label (creation and rename), its code, the
// equivalence's colour, the track's establishment type, a regime's switches.
enum : uint8_t {
  EditionAucune = 0, EditionLibelle, EditionCode, EditionCouleur, EditionTypeFiliere,
  EditionRepasMidi, EditionRepasSoir, EditionInternat,
};
// The values drawn red: the unused ones, the ones in use, none.
enum : uint8_t { RougeInutilise = 0, RougeUtilise, RougeJamais };

struct TColonneParametre {
  const char* Nom;
  int32_t Largeur;
  const char* Titre;     // translation key; empty: no title
  int32_t Longueur;      // longest entry; 0: not entered as text
  std::string (*Texte)();  // the current record's text; none: a colour cell
  uint8_t Grise;
  uint8_t Edition;       // what a click or an entry in the column does
};

struct TDescriptionListeParametre {
  const char* CleOnglet;
  const char* CleTitre;  // empty: the regimes, titled by their own label
  std::array<TColonneParametre, 5> Colonnes;
  int32_t NombreColonnes;
  const char* ColonneCreation;
  const char* ColonneCreationSuivante;  // empty: the creation ends in the first
  int32_t LongueurLibelle;              // type-ahead cut
  uint8_t SauterPremier;                // 1: the first record in label order is never shown
  // The purge button's captions: none, one, "the n" (empty: no purge on this list).
  const char* ClePurgeAucun;
  const char* ClePurgeUn;
  const char* ClePurgePlusieurs;
  uint8_t Rouge;
  const char* ClePurgeQuestion;  // the Yes/No question before a purge
};

extern const std::array<TDescriptionListeParametre, NOMBRE_GENRES_PARAMETRE> DESCRIPTIONS_LISTES_PARAMETRE;

// The purge button's caption for `nombre` values that can go ("" for a list without purge).
std::string LibellePurgeParametre(uint8_t genre, int32_t nombre);
// "<title> : <rows> / <records>" (the levels count one record less when their table is not empty).
std::string TitreListeParametre(uint8_t genre, int32_t lignes, int32_t enregistrements);
// The national code of a regime as stored: at most 2 characters, one character padded by a blank.
std::string CodeRegimeSaisi(std::string_view code);

// The operations of one kind on its table's current record (none: the kind has no such operation).
struct TOperationsListeParametre {
  TTableDomaine& (*Table)() = nullptr;
  std::string (*TexteAffiche)() = nullptr;        // the row's text
  std::string (*Libelle)() = nullptr;             // the label the type-ahead and the ghost text use
  bool (*EstUtilise)() = nullptr;
  bool (*EstIntegre)() = nullptr;                 // built in: neither renamed nor deleted
  bool (*Supprimer)() = nullptr;
  bool (*Renommer)(std::string_view texte) = nullptr;
  bool (*Creer)(std::string_view texte) = nullptr;  // none: the creation spans two columns
  void (*Purger)() = nullptr;                     // deletes every value neither built in nor in use
  // Deletes the listed records after one confirmation (its own); the list then holds those kept;
  // false when nothing was asked or the answer was No.
  bool (*SupprimerListe)(TListeNumeros& liste) = nullptr;
  // Refusals of a deletion, then of a rename. No `CleUtilise`: a value in use is deleted after
  // the user said Yes to the question of `CleQuestionUtilise` (the regimes).
  const char* CleUtilise = "";
  const char* CleIntegreSuppression = "";
  const char* CleIntegreRenommage = "";
  const char* CleQuestionUtilise = "";
  // 1: a label is checked unique without case among all the records before any change; 0: the
  // table's own refusal tells a duplicate (tracks are unique by kind only, discipline labels may
  // repeat and their codes are checked by the orders).
  uint8_t LibelleUnique = 0;
  // 1: a built-in value is refused as such before its use is looked at (the equivalences).
  uint8_t IntegreAvantUtilise = 0;
  // The creation over two columns: the held first text, then the second column's text or value.
  bool (*CreerEnDeux)(std::string_view premier, std::string_view second, int32_t valeur) = nullptr;
  // A held first text already in the table (the creation is refused at once).
  bool (*PremierExiste)(std::string_view premier) = nullptr;
  int32_t LongueurPremier = 0;
  // The code column's change (disciplines, regimes) and the value column's (tracks' type,
  // equivalences' colour), on the current record.
  bool (*ModifierCode)(std::string_view code) = nullptr;
  bool (*ModifierValeur)(int32_t valeur) = nullptr;
  // 1: a built-in value may change its value (an equivalence's colour).
  uint8_t ValeurIntegreLibre = 0;
  // The warning of a duplicate (a refused creation or rename).
  const char* CleDouble = "";
};
extern const std::array<TOperationsListeParametre, NOMBRE_GENRES_PARAMETRE> OPERATIONS_LISTES_PARAMETRE;

enum class TResultatEditionParametre : uint8_t { Fait, Double, Refuse };

class TListeValeursParametre {
 public:
  explicit TListeValeursParametre(uint8_t genre);
  // Reads the table's records again (after any change).
  void Actualiser();
  int32_t NombreLignes() const { return int32_t(numeros_.size()); }
  // The records of the table, the hidden one left out (as the title counts them).
  int32_t NombreEnregistrements() const;
  uint32_t NumeroLigne(int32_t ligne) const;  // 1-based; 0 outside
  // The table on the row's record (the position is the caller's to keep).
  bool PositionnerLigne(int32_t ligne) const;
  std::string Texte(int32_t ligne) const;
  bool EstUtilise(int32_t ligne) const;
  bool EstIntegre(int32_t ligne) const;
  // Values the purge would delete: not built in and not in use.
  int32_t NombrePurgeables() const;
  // The message key refusing the deletion of the row's value; empty when it was deleted.
  std::string Supprimer(int32_t ligne);
  // The purge button: the values neither built in nor in use go (the hidden record never counts).
  void Purger();
  // Deletes the selected rows after one confirmation; answers the rows of the values kept (to be
  // selected again) when the user confirmed, an empty list otherwise.
  std::vector<int32_t> SupprimerSelection(const std::vector<int32_t>& lignes);
  // A rename (ligne >= 1) or a creation (ligne 0) with the trimmed text; `cle` the warning.
  TResultatEditionParametre Editer(int32_t ligne, std::string_view texte, std::string& cle);
  // The row of the first value whose label is not lower than the typed text (0: none).
  int32_t LigneDuTexte(std::string_view texte) const;
  // The text of column `colonne` (a name of the description) on the row (Windows-1252).
  std::string TexteColonne(int32_t ligne, std::string_view colonne) const;
  // Whether the row is drawn red, and whether its cell of `colonne` is greyed.
  bool EstRouge(int32_t ligne) const;
  bool EstGrise(int32_t ligne, std::string_view colonne) const;

  // The creation over two columns: the first text held (a duplicate or an empty text refused),
  // then the value made with the second column's text or value.
  TResultatEditionParametre CommencerCreation(std::string_view texte, std::string& cle);
  TResultatEditionParametre TerminerCreation(std::string_view texte, int32_t valeur, std::string& cle);
  // The held first text ("" when none) and leaving the creation.
  static std::string TexteCreationEnAttente();
  static void AbandonnerCreation();
  // The code column's change of the row (regimes: one character padded by a blank).
  TResultatEditionParametre EditerCode(int32_t ligne, std::string_view texte, std::string& cle);
  // The value column's change of the row (a built-in track keeps its type).
  TResultatEditionParametre EditerValeur(int32_t ligne, int32_t valeur, std::string& cle);

 private:
  uint8_t genre_;
  std::vector<uint32_t> numeros_;
};

// ---------------------------------------------------------------- the screen

class TGestionAffichageParametre;
class TLumPanel;

class TFicheParametre : public TForm {
 public:
  explicit TFicheParametre(TComponent* AOwner);
  ~TFicheParametre() override;

  // Makes the tab of `Genre` current (another value keeps the tab) and sets it up.
  void ActiverOngletGenre(int32_t Genre);
  // The regimes list read again (callable while the screen exists).
  void ActualiserListeRegimeEleve();

  void FormActivate();
  void OngletParametreChanging(TComponent* Sender, bool& AllowChange);
  void OngletParametreChange();
  bool ListeArticlesSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeArticlesSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  int32_t ListeArticlesSurParseur(TLumCustomAbstractList* Sender, const std::string& Texte);
  std::string ListeArticlesSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);
  void ListeArticlesSurAfficherInfos(TLumCustomAbstractList* Sender);
  void ListeArticlesSurSelection(TLumCustomAbstractList* Sender);
  void ListeArticlesSurSuppression(TLumCustomAbstractList* Sender);
  void ListeSurSauverPointeurs(TLumCustomAbstractList* Sender);
  void ListeSurRestaurerPointeurs(TLumCustomAbstractList* Sender);
  void ListeArticlesKeyDown(TComponent* Sender, uint16_t& Key, TShiftState Shift);
  bool ListeRegimeEleveSurAccederAuPremier(TLumCustomAbstractList* Sender, TListCoord Cellule);
  bool ListeRegimeEleveSurAvancer(TLumCustomAbstractList* Sender, TListCoord Cellule);
  void ListeRegimeEleveSurSelection(TLumCustomAbstractList* Sender);
  void ListeRegimeEleveSurSuppression(TLumCustomAbstractList* Sender);
  std::string ListeRegimeEleveSurAccederInfoFantome(TLumCustomAbstractList* Sender, int32_t ACol, int32_t ARow);
  void ListeRegimeEleveSurSauverPointeurs(TLumCustomAbstractList* Sender);
  void ListeRegimeEleveSurRestaurerPointeurs(TLumCustomAbstractList* Sender);
  void BtnPurgerArticlesClick();
  void ModifierCouleurEquivalencesClick();

  // The colour dialog (tests replace it): true with the chosen colour.
  std::function<bool(TColor& couleur)> ChoisirCouleur;
  // The establishment-type choice of a track (tests replace it): 0 to 2, or -1 when not validated.
  std::function<int32_t()> ChoisirTypeFiliere;

  // The list of the current kind (the shared panel's) and the regimes'.
  TListeValeursParametre& Valeurs() { return *valeurs_; }
  TListeValeursParametre& Regimes() { return *regimes_; }

  TPanel* PanelParametres = nullptr;
  TPageControl* OngletParametre = nullptr;
  std::array<TTabSheet*, NOMBRE_GENRES_PARAMETRE> Onglets{};
  TPanel* PanelArticles = nullptr;
  TPanel* PanelListeArticles = nullptr;
  TLumStringList* ListeArticles = nullptr;
  TLabel* LabelArticles = nullptr;
  TPanel* TitreSelectionListeArticles = nullptr;
  TButton* BtnPurgerArticles = nullptr;
  TButton* ModifierCouleurEquivalences = nullptr;
  TPanel* PanelFondCommentaire = nullptr;
  std::array<TLabel*, 9> L{};
  TLumStringList* ListeRegimeEleve = nullptr;
  TLabel* LabelRegime = nullptr;
  std::array<TLabel*, 3> Commentaires{};

 private:
  void InitialiserListeArticles();
  void DeclarerColonnes(TLumStringList& liste, TListeValeursParametre& valeurs, TGestionAffichageParametre& gestion,
                        uint8_t genre);
  void EditerCellule(TLumStringList* liste, int32_t col, int32_t row, TypeToucheDeValidation& touche, bool& continuer);
  void AjusterListeArticles();
  void ActualiserBoutonPurgerArticles();
  void ActualiserTitreListeArticles();
  void MemoriserSelectionArticles();
  void PlacerCommentaires();
  void Signaler(const std::string& cle, bool bip);
  std::unique_ptr<TListeValeursParametre> valeurs_, regimes_;
  std::unique_ptr<TGestionAffichageParametre> gestion_, gestionRegimes_;
};

extern TFicheParametre* FicheParametre;
// The current kind: it outlives the form and starts at 0.
extern uint8_t GenreParametreCourant;
// The record numbers of the selected rows of the shared list (ascending rows).
std::vector<uint32_t>& SelectionParametre();
// Docks the screen's panel in `Panel` on the tab of `Genre`; answers the label-order position of
// the one selected record when the kind did not change, else 0.
int32_t AfficherFicheParametre(TWinControl* Panel, int32_t Genre);
void FermerFicheParametre();
// Registers the form's description (the screens' start-up).
void EnregistrerFicheParametre();

}  // namespace korvale

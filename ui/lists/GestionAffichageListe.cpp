/*
 * Keeps a list's rows in sorted order and turns a row position into a cell's text. In the
 * sort-table managers a row holds an ident, two text keys and a value; the keys come from
 * DonnerTexteCellule, so the descendant's texts decide the order. Rows are read and written
 * through one record buffer tied to the table, fetched again once the table is recreated. The
 * work-table manager instead reads the screen's own handle at each call and does not sort.
 */
#include "ui/lists/GestionAffichageListe.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "ui/lists/TableDeTri.h"

namespace korvale {

namespace {
std::string Coupe30(const std::string& s) { return s.substr(0, 30); }
}  // namespace

// ---------------------------------------------------------------- TGestionAffichageListe
TGestionAffichageListe::TGestionAffichageListe(std::vector<std::string> colonnes) : colonnes_(std::move(colonnes)) {
  ColonneTri1 = Coupe30(colonnes_.at(0));
  ColonneTri2 = Coupe30(colonnes_.at(1));
}

// Kept apart from construction because the four steps are virtual and need the descendant's
// overrides. RemplirTable comes second, as it writes into the table CreerTable made.
void TGestionAffichageListe::Initialiser() {
  CreerTable();
  RemplirTable();
  CompterLignes();
  Trier();
}

int32_t TGestionAffichageListe::DonnerValeur(uint32_t) { return 1; }

void TGestionAffichageListe::DonnerInfosColonne(const std::string&, int32_t& nombre, std::string& texte) {
  nombre = 0;
  texte.clear();
}

void TGestionAffichageListe::DonnerTitreColonne(const std::string&, std::string& texte) { texte.clear(); }

bool TGestionAffichageListe::EstColonne(const std::string& nom) const {
  return std::find(colonnes_.begin(), colonnes_.end(), nom) != colonnes_.end();
}

std::string TGestionAffichageListe::Cle(const std::string& colonne, uint32_t ident) {
  std::string texte;
  // The true asks for the text to sort by; DonnerTexteCelluleAPosition passes false for display,
  // so a descendant can show one form and sort by another.
  DonnerTexteCellule(colonne, ident, texte, true);
  TTexteCourt<40> cle;
  ChaineVersCleDeTri(texte, cle);
  return cle.EstVide() ? "zzzz" : cle.Lire();
}

std::string TGestionAffichageListe::DonnerCleTri1(uint32_t ident) { return Cle(ColonneTri1, ident); }
std::string TGestionAffichageListe::DonnerCleTri2(uint32_t ident) { return Cle(ColonneTri2, ident); }

// ---------------------------------------------------------------- TGestionAffichageListeDeTable
void TGestionAffichageTableTravail::CompterLignes() {
  // travail_ refers to the screen's handle variable, so a table opened or closed later is noticed
  // here; a null handle counts 0 rows.
  NombreLignes = travail_ ? static_cast<int32_t>(DonnerNombreArticlesXi(travail_)) : 0;
}

void TGestionAffichageTableTravail::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position, std::string& texte) {
  texte.clear();
  // Moves the work table's current record to reach the text; EmpilerPosition and DepilerPosition
  // let a caller keep its place.
  if (PositionnerSurLigne(position)) TexteColonneLigneCourante(nom, texte);
}

bool TGestionAffichageTableTravail::PositionnerSurLigne(uint32_t position) {
  return travail_ && PositionnerXi(travail_, 1, position);
}

void TGestionAffichageTableTravail::EmpilerPosition() {
  if (travail_) EmpilerPositionXi(travail_);
}

bool TGestionAffichageTableTravail::DepilerPosition() { return travail_ && DepilerPositionXi(travail_); }

TGestionAffichageListeDeTable::~TGestionAffichageListeDeTable() { LibererTableDeTri(table_); }

void TGestionAffichageListeDeTable::CreerTable() { CreerTableDeTri(table_); }
void TGestionAffichageListeDeTable::LibererTable() { LibererTableDeTri(table_); }

void TGestionAffichageListeDeTable::CompterLignes() {
  NombreLignes = static_cast<int32_t>(DonnerNombreArticlesXi(table_));
}

void TGestionAffichageListeDeTable::Trier() {
  if (!table_) return;
  TLigneDeTri& l = LigneDeTri(table_);
  // The keys are recomputed from each row's ident; writing the row back re-sorts it.
  for (uint32_t n = 1, fin = DonnerNombreArticlesXi(table_); n <= fin; ++n) {
    // Loads row n into l. The keys are computed while it sits there, so a DonnerTexteCellule that
    // loaded another row of this table would change what ModifierXi writes.
    if (!LireArticleXi(table_, n)) continue;
    const uint32_t ident = static_cast<uint32_t>(l.Numero);
    l.Cle1.Ecrire(DonnerCleTri1(ident));
    l.Cle2.Ecrire(DonnerCleTri2(ident));
    ModifierXi(table_);
  }
  if (IdentsLignes.size() <= 1) return;
  // The rows' idents in the order of key 1; an ident absent from the table goes.
  std::map<uint32_t, uint32_t> positionDe;   // ident -> position
  for (uint32_t ident : IdentsLignes) {
    std::memset(&l, 0, sizeof l);
    l.Numero = static_cast<int32_t>(ident);
    // Key 2 finds the row by ident. For idents 7, 3, 9, with 7 at position 2, 3 at position 1 and
    // 9 absent, the result is 3, 7; a repeated ident is kept once.
    if (RechercherXi(table_, 2) == 0 || StatutXi != 1) continue;
    positionDe[ident] = DonnerPositionArticleXi(table_, DonnerNumeroCourantXi(table_), 1);
  }
  std::map<uint32_t, uint32_t> parPosition;
  for (const auto& [ident, position] : positionDe) parPosition[position] = ident;
  IdentsLignes.clear();
  for (const auto& [position, ident] : parPosition) IdentsLignes.push_back(ident);
}

void TGestionAffichageListeDeTable::Reconstruire() {
  LibererTable();
  CreerTable();
  // Taken after CreerTable, as the buffer goes with the new table. Rows enter with blank keys,
  // which Trier fills, and a Valeur of 0 until RafraichirValeurs runs.
  TLigneDeTri& l = LigneDeTri(table_);
  for (uint32_t ident : IdentsLignes) {
    std::memset(&l, 0, sizeof l);
    l.Numero = static_cast<int32_t>(ident);
    AjouterXi(table_);
  }
  CompterLignes();
  Trier();
}

// Rewrites Valeur alone, so the keys and the order stay as they are.
void TGestionAffichageListeDeTable::RafraichirValeurs() {
  if (!table_) return;
  TLigneDeTri& l = LigneDeTri(table_);
  for (uint32_t n = 1, fin = DonnerNombreArticlesXi(table_); n <= fin; ++n) {
    if (!LireArticleXi(table_, n)) continue;
    l.Valeur = DonnerValeur(static_cast<uint32_t>(l.Numero));
    ModifierXi(table_);
  }
}

void TGestionAffichageListeDeTable::DonnerTexteCelluleAPosition(const std::string& nom, uint32_t position,
                                                                 std::string& texte) {
  texte.clear();
  if (!table_ || !EstColonne(nom)) return;
  // A local record receives the row, not the buffer that the sorting and filling loops share.
  TLigneDeTri l{};
  if (CopierArticleALaPositionXi(table_, 1, position, &l) == 0) return;
  DonnerTexteCellule(nom, static_cast<uint32_t>(l.Numero), texte, false);
}

bool TGestionAffichageListeDeTable::PositionnerSurLigne(uint32_t position) {
  return table_ && PositionnerXi(table_, 1, position);
}

void TGestionAffichageListeDeTable::EmpilerPosition() { EmpilerPositionXi(table_); }
bool TGestionAffichageListeDeTable::DepilerPosition() { return DepilerPositionXi(table_); }

// ---------------------------------------------------------------- TGestionAffichageListeSecondaire
TGestionAffichageListeSecondaire::TGestionAffichageListeSecondaire(std::vector<std::string> colonnes)
    : TGestionAffichageListeDeTable(std::move(colonnes)) {
  ColonneTri2.clear();   // one sort column
}

void TGestionAffichageListeSecondaire::RemplirTable() {
  TLigneDeTri& l = LigneDeTri(table_);
  for (uint32_t ident : IdentsSource) {
    std::memset(&l, 0, sizeof l);
    l.Numero = static_cast<int32_t>(ident);
    // The keys are set before AjouterXi, so a row enters the table with its sort place already
    // decided.
    l.Cle1.Ecrire(DonnerCleTri1(ident));
    l.Cle2.Ecrire(DonnerCleTri2(ident));
    l.Valeur = DonnerValeur(ident);
    AjouterXi(table_);
  }
}

}  // namespace korvale

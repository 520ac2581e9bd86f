/*
 * Keeps GEP sequences in one table shared by the whole process, lets a range of places be marked
 * for each, and writes those ranges to the base. The table has to be created first, because
 * additions are dropped while it is absent. The window object holds only a selection and a drag;
 * the ranges live in the rows as hour labels, so they outlast the window. Lines are numbered in
 * code order and go through OrdreCodes to reach a row. Valider turns the labels back into places
 * and updates the sequence records one by one.
 */
#include "exchange/bases/CorrespondanceSequences.h"

#include <algorithm>
#include <map>
#include <memory>
#include <numeric>

#include "domain/reference/KorLibellesHeures.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorSequence.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/text/Traduction.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {

// A null pointer means no table, which differs from an empty one: an addition is dropped in the
// first case and accepted in the second. A pointer to a row holds only until the next addition or
// removal, since the vector may then move its elements.
std::unique_ptr<std::vector<TSequenceGEPNonComprise>>& Table() {
  static std::unique_ptr<std::vector<TSequenceGEPNonComprise>> table;
  return table;
}

// Linear scan ignoring case, so "m1" finds the row "M1"; this is the test that keeps a code
// unique.
TSequenceGEPNonComprise* RechercherSequence(const std::string& code) {
  if (!Table()) return nullptr;
  for (TSequenceGEPNonComprise& s : *Table())
    if (ComparerTextesSansCasse(s.Code, code) == 0) return &s;
  return nullptr;
}

// The rows' indexes in code order (case ignored; equal codes in order of addition).
std::vector<size_t> OrdreCodes() {
  // Without a table the order is empty, and Ligne then rejects every line number.
  std::vector<size_t> ordre(Table() ? Table()->size() : 0);
  std::iota(ordre.begin(), ordre.end(), size_t{0});
  std::stable_sort(ordre.begin(), ordre.end(), [](size_t a, size_t b) {
    return ComparerTextesSansCasse((*Table())[a].Code, (*Table())[b].Code) < 0;
  });
  return ordre;
}

// The window's texts: the dictionary's, else their French text (Windows-1252), never empty.
std::string Cle(const char* cle) {
  // The keys ending in "A" and "a" differ only by case; std::map tells them apart, so both entries
  // are needed.
  static const std::map<std::string, const char*> textes = {
      {"EcnCorrespondanceSequenceTitreFiche", "Correspondance des s\xE9quences GEP"},
      {"EcnCorrespondanceSequenceTitreListe", "S\xE9quences GEP sans correspondance"},
      {"EcnCorrespondanceSequenceLesSequences",
       "Les horaires de ces s\xE9quences GEP ne correspondent \xE0 aucune plage de la grille horaire de la base."},
      {"EcnCorrespondanceSequenceSelectionnez",
       "S\xE9lectionnez une s\xE9quence, puis faites glisser la souris sur la grille pour marquer sa plage."},
      {"EcnCorrespondanceSequenceCode", "Code"},
      {"EcnCorrespondanceSequenceHoraireGEP", "Horaire GEP"},
      {"EcnCorrespondanceSequenceLibelle", "Libell\xE9"},
      {"EcnCorrespondanceSequenceCorres", "Correspondance"},
      {"EcnCorrespondanceSequenceA", " \xE0 "},
      {"EcnCorrespondanceSequencea", " \xE0 "},
      {"EcnCorrespondanceSequenceCertainesSequencesSansCorrespondant",
       "Certaines s\xE9quences n'ont pas de correspondance. Voulez-vous valider quand m\xEAme ?"},
  };
  const auto i = textes.find(cle);
  return TraduireCleOuDefaut(cle, i == textes.end() ? "" : i->second);
}

}  // namespace

// Assigning a new vector frees the earlier rows, so a pointer obtained before from
// SequencesGEPNonComprises must not be used afterwards.
void CreerTableSequencesGEPNonComprises() { Table() = std::make_unique<std::vector<TSequenceGEPNonComprise>>(); }
void DetruireTableSequencesGEPNonComprises() { Table().reset(); }
std::vector<TSequenceGEPNonComprise>* SequencesGEPNonComprises() { return Table().get(); }

void AjouterSequenceGEPNonComprise(const std::string& debut, const std::string& fin, const std::string& code,
                                   const std::string& libelle) {
  // The code is cut before the duplicate test, so "M1A" and "M1B" both become "M1" and the second
  // is ignored.
  const std::string c = code.substr(0, 2);
  if (!Table() || RechercherSequence(c) != nullptr) return;
  TSequenceGEPNonComprise s{libelle.substr(0, 15), c, debut.substr(0, 5), fin.substr(0, 5), "", ""};
  // When the sequence table is not open the row is still added, with no range marked.
  if (TableSequence().Xi() != nullptr) {
    TTableDomaine::TPosition position(TableSequence());
    if (PositionnerSequenceSurCode(c) && SequenceCourante().NombrePlaces > 0) {
      const TArticleSequence& sequence = SequenceCourante();
      s.LibelleDebut = DonnerLibelleHeurePlace(sequence.PremierePlace);
      // The end label belongs to the place just after the range: with first place 2 and 3 places,
      // the labels are those of places 2 and 5.
      s.LibelleFin = DonnerLibelleHeurePlace(sequence.PremierePlace + sequence.NombrePlaces);
    }
  }
  Table()->push_back(std::move(s));
}

// The hooks look the table up at each call, so they can be installed before it exists and stay
// valid when it is replaced.
void InstallerCorrespondanceSequences() {
  TServicesCorrespondanceSequences& s = DonnerServicesCorrespondanceSequences();
  const char* unite = "CorrespondanceSequences";
  s.EnregistrerCorrespondanceSequence.Installer(unite, AjouterSequenceGEPNonComprise);
  s.EstCodeCorrespondanceSequence.Installer(unite, [](const std::string& code) { return RechercherSequence(code) != nullptr; });
  s.SupprimerCorrespondanceSequence.Installer(unite, [](const std::string& code) {
    if (!Table()) return;
    std::erase_if(*Table(), [&](const TSequenceGEPNonComprise& s) { return ComparerTextesSansCasse(s.Code, code) == 0; });
  });
}

// ---- The window ----

TFicheCorrespondanceSequence::TFicheCorrespondanceSequence()
    : textes_{Cle("EcnCorrespondanceSequenceTitreFiche"), Cle("EcnCorrespondanceSequenceTitreListe"),
              Cle("EcnCorrespondanceSequenceLesSequences"), Cle("EcnCorrespondanceSequenceSelectionnez")} {}

int32_t TFicheCorrespondanceSequence::NombreLignes() const {
  return Table() ? static_cast<int32_t>(Table()->size()) : 0;
}

std::array<std::string, 4> TFicheCorrespondanceSequence::Titres() {
  return {Cle("EcnCorrespondanceSequenceCode"), Cle("EcnCorrespondanceSequenceHoraireGEP"),
          Cle("EcnCorrespondanceSequenceLibelle"), Cle("EcnCorrespondanceSequenceCorres")};
}

std::array<std::string, 4> TFicheCorrespondanceSequence::Ligne(int32_t ligne) const {
  const std::vector<size_t> ordre = OrdreCodes();
  // The test comes before the table is read: with no table the order is empty and four empty cells
  // are returned.
  if (ligne < 1 || static_cast<size_t>(ligne) > ordre.size()) return {};
  const TSequenceGEPNonComprise& s = (*Table())[ordre[ligne - 1]];
  const std::string horaire = s.DebutGEP.empty() ? "" : s.DebutGEP + Cle("EcnCorrespondanceSequenceA") + s.FinGEP;
  const std::string correspondance =
      s.LibelleDebut.empty() ? "" : s.LibelleDebut + Cle("EcnCorrespondanceSequencea") + s.LibelleFin;
  return {s.Code, horaire, s.Libelle, correspondance};
}

// A number outside the list selects nothing, and changing the selection abandons a drag under way,
// which would otherwise end on another row.
void TFicheCorrespondanceSequence::Selectionner(int32_t ligne) {
  selection_ = ligne >= 1 && ligne <= NombreLignes() ? ligne : 0;
  glisse_ = false;
}

TSequenceGEPNonComprise* TFicheCorrespondanceSequence::Courante() const {
  if (selection_ == 0) return nullptr;
  // The selection is a line in code order while the table is in order of addition, hence the
  // passage through the sorted indexes.
  return &(*Table())[OrdreCodes()[selection_ - 1]];
}

int32_t TFicheCorrespondanceSequence::NombreRangees() const { return std::max(DonnerPlacesParJour(), 0); }

std::string TFicheCorrespondanceSequence::TitreRangee(int32_t rangee) const { return DonnerLibelleHeurePlace(rangee); }

int32_t TFicheCorrespondanceSequence::NumeroCellule(int32_t colonne, int32_t rangee) const {
  // With 10 places per day, column 2 and row 3 give cell 23.
  return colonne * NombreRangees() + rangee;
}

void TFicheCorrespondanceSequence::SourisEnfoncee(int32_t colonne, int32_t rangee) {
  if (Courante() == nullptr) return;
  glisse_ = true;
  // Anchor and current cell start equal, so a click without movement marks a single place.
  ancre_ = courant_ = NumeroCellule(colonne, rangee);
}

void TFicheCorrespondanceSequence::SourisDeplacee(int32_t colonne, int32_t rangee) {
  if (glisse_) courant_ = NumeroCellule(colonne, rangee);
}

void TFicheCorrespondanceSequence::SourisRelachee(int32_t colonne, int32_t rangee) {
  if (!glisse_) return;
  glisse_ = false;
  TSequenceGEPNonComprise* s = Courante();
  if (s == nullptr) return;
  const int32_t cellule = NumeroCellule(colonne, rangee);
  // The lower cell becomes the start whichever way the mouse went, and the end is exclusive:
  // pressed on 5 and released on 3 gives 3 to 6, three places.
  const int32_t debut = std::min(ancre_, cellule), fin = std::max(ancre_, cellule) + 1;
  // Labels are converted back to places before comparing, so marking the range already held
  // removes it.
  if (!s->LibelleDebut.empty() && RechercherPlaceDeLibelleHoraire(s->LibelleDebut) == debut &&
      RechercherPlaceDeLibelleHoraire(s->LibelleFin) == fin) {
    s->LibelleDebut.clear();
    s->LibelleFin.clear();
    return;
  }
  s->LibelleDebut = DonnerLibelleHeurePlace(debut).substr(0, 5);
  s->LibelleFin = DonnerLibelleHeurePlace(fin).substr(0, 5);
}

bool TFicheCorrespondanceSequence::EstCelluleMarquee(int32_t colonne, int32_t rangee) const {
  const TSequenceGEPNonComprise* s = Courante();
  if (s == nullptr) return false;
  // During a drag the anchor and the current cell replace the stored range, which changes only on
  // release.
  if (glisse_) {
    const int32_t cellule = NumeroCellule(colonne, rangee);
    return cellule >= std::min(ancre_, courant_) && cellule <= std::max(ancre_, courant_);
  }
  if (s->LibelleDebut.empty()) return false;
  // The stored range is compared with the row alone, and its end is exclusive: labels of places 2
  // and 5 mark rows 2, 3 and 4.
  return rangee >= RechercherPlaceDeLibelleHoraire(s->LibelleDebut) && rangee < RechercherPlaceDeLibelleHoraire(s->LibelleFin);
}

int32_t TFicheCorrespondanceSequence::Valider() {
  if (!Table()) return 1;
  const bool sansCorrespondant = std::any_of(Table()->begin(), Table()->end(),
                                             [](const TSequenceGEPNonComprise& s) { return s.LibelleDebut.empty(); });
  // Any answer but yes leaves before the first write, so the base and the markings are unchanged.
  if (sansCorrespondant &&
      AfficherMessage(true, Cle("EcnCorrespondanceSequenceCertainesSequencesSansCorrespondant"), "", kmConfirmation,
                      1 | 2) != reponseOui)
    return 0;
  if (TableSequence().Xi() == nullptr) return 1;
  TTableDomaine::TPosition position(TableSequence());
  for (const TSequenceGEPNonComprise& s : *Table()) {
    // A code the base does not hold is passed over, and the other rows are still written.
    if (!PositionnerSequenceSurCode(s.Code)) continue;
    TArticleSequence sequence = SequenceCourante();
    if (!s.LibelleDebut.empty()) {
      const int32_t debut = RechercherPlaceDeLibelleHoraire(s.LibelleDebut), fin = RechercherPlaceDeLibelleHoraire(s.LibelleFin);
      // A label that gives no place, or an end not after the start, leaves the base sequence as it
      // was.
      if (debut < 0 || fin <= debut) continue;
      sequence.PremierePlace = debut;
      sequence.NombrePlaces = fin - debut;
    } else if (sequence.NombrePlaces != 0) {
      // An unmarked row erases the range its base sequence had; a sequence already without places
      // is not rewritten.
      sequence.PremierePlace = 0;
      sequence.NombrePlaces = 0;
    } else {
      continue;
    }
    ModifierSequenceCourante(sequence);
  }
  return 1;
}

TServicesCorrespondanceSequence& ServicesCorrespondanceSequence() {
  static TServicesCorrespondanceSequence services;
  return services;
}

int32_t AfficherCorrespondanceSequences() {
  // The window object lives on the stack, so the modal run must be over with it when the hook
  // returns.
  TFicheCorrespondanceSequence fiche;
  const auto& executer = ServicesCorrespondanceSequence().Executer;
  return executer ? executer(fiche) : 2;
}

KORVALE_ATTEINDRE_CROCHETS(CorrespondanceSequences_ServicesCorrespondanceSequence, ServicesCorrespondanceSequence())

}  // namespace korvale

#pragma once
// KorOrdreMatieresReleve: the rows of the subject-order editor of a class's transcripts, kept
// without a control.
// - One row per subject taught by one teacher in the class: the class's main services of the
//   same subject and teacher (one per group) are merged into it and move together.
// - A row's order is the transcript order kept on every service of the row; its visibility the
//   services' visibility in the transcript. Rows are kept in display order (order, subject's place
//   in label order, teacher).
// - A class whose transcripts follow an order of its own is marked personalised; the default
//   (alphabetical) order clears the mark.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

namespace korvale {

struct TLigneOrdreMatiere {
  std::vector<uint32_t> Services;     // merged in the row (same subject, same teacher)
  std::vector<uint32_t> Groupes;      // the services' groups (records), sorted by name
  std::vector<uint32_t> Professeurs;  // the services' teachers (records)
  int32_t Ordre = 0;
  uint32_t PositionMatiere = 0;  // the subject's place in label order
  uint32_t Professeur = 0;
  int32_t NombreLignes = 2;
  bool Visible = true;
};

// The rows of class `classe`'s main services in display order.
std::vector<TLigneOrdreMatiere> ConstruireLignesOrdreMatieres(uint32_t classe);
// Sorts the rows into display order.
void TrierLignesOrdreMatieres(std::vector<TLigneOrdreMatiere>& lignes);
// Gives the row at rank r (from 1) and all its services the order r, in one modification bracket.
void RenumeroterOrdreMatieres(std::vector<TLigneOrdreMatiere>& lignes);
// The row at index `indice` changes place with the previous (next) row; false when it has none.
// The class is marked personalised. The rows are those of the class rebuilt.
bool MonterLigneOrdreMatiere(std::vector<TLigneOrdreMatiere>& lignes, size_t indice, uint32_t classe);
bool DescendreLigneOrdreMatiere(std::vector<TLigneOrdreMatiere>& lignes, size_t indice, uint32_t classe);
// Every row back to its subject's place, renumbered; the class's personalised mark cleared.
void OrdreParDefautMatieres(std::vector<TLigneOrdreMatiere>& lignes, uint32_t classe);
// Flips the row's visibility on every service of the row.
void BasculerVisibiliteLigneOrdreMatiere(TLigneOrdreMatiere& ligne);
// Every listed class takes the model class's order and visibility and is marked personalised.
void CopierOrdreMatieresModele(uint32_t modele, const std::vector<uint32_t>& classes);
// The class's personalised-transcript mark (through the class's order).
bool MarquerRelevePersonnalise(uint32_t classe, bool valeur);
bool EstRelevePersonnalise(uint32_t classe);

// The row's texts (screen text): the subject; its groups' names separated by blanks; its distinct
// teachers, each civility and name, separated by blanks.
std::string DonnerLibelleMatiereOrdre(const TLigneOrdreMatiere& ligne);
std::string DonnerGroupesOrdre(const TLigneOrdreMatiere& ligne);
std::string DonnerProfesseursOrdre(const TLigneOrdreMatiere& ligne);

}  // namespace korvale

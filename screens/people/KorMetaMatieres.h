// KorMetaMatieres: the rows of the meta-subject side list, in a temporary Xi table of
// `TLigneMetaMatiere` records (key 1 `Rang` unique, key 2 `MetaMatiere`), and the choice of the
// disciplines of the selected classes: the meta-subjects related to the exams of the classes'
// students, less those whose relation is both optional and excluded from the total; a teacher
// with a record who is not a principal teacher of the first class keeps only the meta-subjects he
// teaches in it. The base is read through `TSourceMetaMatieres` (the domain's by default).
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "database/xi/Xi.h"

namespace korvale {

#pragma pack(push, 1)
struct TLigneMetaMatiere {
  uint32_t Rang;         // position of the meta-subject in the code key
  uint32_t MetaMatiere;  // record number
};
#pragma pack(pop)
static_assert(sizeof(TLigneMetaMatiere) == 8);

// A relation of an exam with a meta-subject.
struct TDisciplineExamen {
  uint32_t MetaMatiere = 0;
  uint8_t Option = 0, Exclu = 0;
};

// The connected user as the disciplines see him.
struct TProfesseurDisciplines {
  bool SansFicheProfesseur = true;
  bool ProfesseurPrincipal = false;                 // of the first selected class
  std::function<bool(uint32_t metaMatiere)> Enseigne;  // in the first selected class or its groups
};

// The meta-subjects kept, each once, in the order met.
std::vector<uint32_t> ChoisirDisciplines(const std::vector<TDisciplineExamen>& relations,
                                         const TProfesseurDisciplines& professeur);

class TSourceMetaMatieres {
 public:
  virtual ~TSourceMetaMatieres() = default;
  // Every meta-subject (record numbers).
  virtual std::vector<uint32_t> MetaMatieres();
  // The position of the meta-subject in the code key.
  virtual uint32_t Rang(uint32_t metaMatiere);
  // The relations of the exams of the students whose class of the year is one of `classes`.
  virtual std::vector<TDisciplineExamen> DisciplinesDesClasses(const std::vector<uint32_t>& classes);
  virtual TProfesseurDisciplines Professeur(uint32_t premiereClasse);
};

// Frees `table` when it exists and creates an empty one.
void CreerTableMetaMatieres(PXi& table);
void AjouterLigneMetaMatiere(PXi table, TSourceMetaMatieres& source, uint32_t metaMatiere);
// The meta-subjects of the table's rows in key-1 order.
std::vector<uint32_t> MetaMatieresDesLignes(PXi table);

}  // namespace korvale

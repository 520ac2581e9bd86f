#pragma once
// The reference-subject table (".CMM", table code 103, family 0x67, counter word 104): the
// subjects the school's subjects are matched against to find their family. A new base holds the
// 28 standard subjects, then the rows of the GEP subject file "Matieres.dbf" of the program's
// folder (read through `CrochetsMatiereReference().LireFichierGEP`; absent, none).
//
// Invariant: codes are unique without case (key 2), so a file row that repeats a standard code
// is refused. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleMatiereReference {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<30> Code;
  TTexteCourt<30> LibelleCourt;
  TTexteCourt<50> LibelleLong;
  uint8_t Libre[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleMatiereReference) == 124 && offsetof(TArticleMatiereReference, LibelleCourt) == 39 &&
              offsetof(TArticleMatiereReference, LibelleLong) == 70);

// A row of the GEP subject file: its "MAT" and "COURT" character fields.
using TLigneMatiereGEP = std::function<void(const std::string& code, const std::string& libelleCourt)>;
struct TCrochetsMatiereReference {
  // Reads the dBase file at `chemin`, one call per live record.
  TCrochetUnique<void(const std::string& chemin, const TLigneMatiereGEP& ligne)> LireFichierGEP{"TCrochetsMatiereReference::LireFichierGEP"};
};
KORVALE_DECLARER_CROCHETS(TCrochetsMatiereReference, CrochetsMatiereReference)

void InitialiserMatiereReference();
#define ALIAS_MATIERE_REFERENCE(X, t)                                                 \
  X(t, Table, TableMatiereReference, InitialiserMatiereReference)                     \
  X(t, Courant, MatiereReferenceCourante, TArticleMatiereReference)                   \
  X(t, CreerParDefaut, CreerMatieresReferenceParDefaut)              /* 0x80670000 */ \
  X(t, RechercherParIdent, RechercherMatiereReference)
KORVALE_DECLARER_ALIAS(ALIAS_MATIERE_REFERENCE)

// 0x80670100: code and short label cut to 30, long label to 50. False for a code in use.
bool CreerMatiereReference(std::string_view code, std::string_view libelleCourt, std::string_view libelleLong);
// One row of the GEP file: nothing for an empty short label.
void CreerMatiereReferenceGEP(const std::string& code, const std::string& libelleCourt);
// A subject's label as the reference subjects are searched: leading spaces dropped, cut to 30
// characters, then the known spellings of French, mathematics, the living languages, chemistry
// and technology rewritten to their codes.
std::string NormaliserCodeMatiereReference(std::string_view texte);
// Searches the normalised code held in the current record's buffer; the table then stands on
// the record found or the next one.
bool RechercherMatiereReferenceNormalisee();
// Gives the current subject a family: the one coded as the short label of its reference subject,
// or else as its own label, made when missing; the family takes colour `couleur`.
void AffecterMetaMatiereSelonReference(uint32_t couleur);

}  // namespace korvale

#pragma once
// The sent letters (".ENV", table code 97, counter word 58, family 0x8F): each letter the school
// sent, to whom (a student, a teacher, a guardian, an internship master or a staff member), on
// which date, with which letter type and letter kind, under which title and letter marker. The
// communications with families (KorCommunication) name the sent letter they stem from.
//
// Invariants:
//   1. The recipient is a record of the table of its kind (TGenreDestinataireCourrier); a kind
//      byte naming no table (above 5, or with bit 7) holds no recipient and writes 0.
//   2. Files before 10.0.0 hold no letter kind: a letter without letter type takes the kind of
//      its recipient (10 student, 11 teacher, 12 guardian, 13 internship master, 17 and 18 staff),
//      one with a letter type 0.
//   3. Deleting a letter detaches its communications (their sent letter becomes 0); deleting a
//      student, teacher or guardian deletes the letters sent to it (the recipient's kinds'
//      deletion rules, `ReferenceParGenre`); a letter type's deletion clears it from every letter.
//   4. A record of a mono-file that cannot be inserted is left out and the load goes on, the
//      failure reported with the reading's conversion errors. A teachers' file brings none.
// Keys: 1 ident, 2 file position, 3 recipient kind then recipient, 4 recipient kind then date.
// The file record begins with four bytes never read, the ident at offset 4. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"

namespace korvale {

enum TGenreDestinataireCourrier : uint8_t {
  GDC_Eleve = 0,
  GDC_Professeur = 1,
  GDC_Responsable = 2,
  GDC_MaitreDeStage = 3,
  GDC_Agent = 4,
  GDC_Agent2 = 5,
};
// The table of a recipient kind byte's records; null for a byte naming none.
const char* DonnerExtensionDestinataireCourrier(uint8_t genre);

#pragma pack(push, 1)
struct TArticleCourrierEnvoye {
  int32_t Position;
  uint32_t Ident;
  uint8_t GenreDestinataire;  // TGenreDestinataireCourrier
  uint8_t Libre9[3];
  uint32_t Destinataire;  // in the table of its kind, 0: none
  double Date;
  uint32_t LettreType;  // ".LTY", 0: none
  TTexteCourt<50> Titre;
  TTexteCourt<12> RepereCourrier;
  uint8_t GenreCourrier;
  uint8_t Libre93[3];
};
#pragma pack(pop)
static_assert(sizeof(TArticleCourrierEnvoye) == 96 && offsetof(TArticleCourrierEnvoye, Destinataire) == 12 &&
              offsetof(TArticleCourrierEnvoye, Titre) == 28 && offsetof(TArticleCourrierEnvoye, RepereCourrier) == 79 &&
              offsetof(TArticleCourrierEnvoye, GenreCourrier) == 92);

void InitialiserCourrierEnvoye();
#define ALIAS_COURRIER_ENVOYE(X, t)                                                             \
  X(t, Table, TableCourrierEnvoye, InitialiserCourrierEnvoye)                                   \
  X(t, RechercherParIdent, RechercherCourrierEnvoye)                                            \
  X(t, DonnerReference, DonnerReferenceCourrierEnvoye)                         /* 0 for none */ \
  X(t, DonnerIdent, DonnerNumeroCourrierEnvoye)                                /* 0 for none */ \
  X(t, Nombre, DonnerNombreCourrierEnvoye)                                                      \
  X(t, Supprimer, SupprimerCourrierEnvoye)                                     /* 0x808F0300, the current letter */ \
  X(t, SupprimerTous, SupprimerTousCourriersEnvoyes, SupprimerCourrierEnvoye)  /* 0x808F0301 */ \
  X(t, Parcourir, ParcourirCourriersEnvoyes)                                                    \
  X(t, Courant, CourrierEnvoyeCourant, TArticleCourrierEnvoye)                                   \
  X(t, Creer, CreerCourrierEnvoye, TArticleCourrierEnvoye)                     /* 0x808F0100, answered with the ident */
KORVALE_DECLARER_ALIAS(ALIAS_COURRIER_ENVOYE)

// Every letter of that letter type gets none (a letter type's deletion); nothing for 0.
void RetirerLettreTypeCourriersEnvoyes(uint32_t lettreType);

// The letters sent to a record of kind `genre`, by key 3.
bool ParcourirCourriersEnvoyesDe(uint8_t genre, uint32_t destinataire, const std::function<bool()>& traitement);
uint32_t CompterCourriersEnvoyesEleve(uint32_t eleve);

}  // namespace korvale

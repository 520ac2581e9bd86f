#pragma once
// The teacher rights-profile table (".AUP", table code 11, family 0x6A, counter word 8): what the
// teachers given a profile may do, as a name, a 15-byte header (the offline application) and two
// 80-byte blocks (block 1 the client's teacher mode, block 2 the teachers' web space). A right
// is a byte 0 or 1, but bytes 44 to 47 of a block, a signed 32-bit homework-book limit.
//
// Invariants: names are unique without case (key 2); a new base holds "Profil 1" (record 1) and
// "Profil 2". Deleting a profile moves its teachers to the profile of record 1, or, when the
// profile deleted is record 1 itself, to no profile (0): the next profile created could take
// that record number and hand out rights nobody gave.
//
// The readers (`DonnerDroitProfesseur` family) take a teacher's record number and answer from
// its profile, keeping both tables' positions; a missing table, teacher or profile answers 0 (or
// the value of the reader's contract for teacher 0). While a teachers' file is read or written
// the readers that have a header byte answer from the header. Main thread only.
#include <cstdint>
#include <functional>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/objects/Crochets.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleAutorisationProfesseur {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<30> Nom;
  uint8_t EnTete[15];
  uint8_t Bloc1[80];
  uint8_t Bloc2[80];
};
#pragma pack(pop)
static_assert(sizeof(TArticleAutorisationProfesseur) == 214 && offsetof(TArticleAutorisationProfesseur, EnTete) == 39 &&
              offsetof(TArticleAutorisationProfesseur, Bloc1) == 54 &&
              offsetof(TArticleAutorisationProfesseur, Bloc2) == 134);

inline constexpr int32_t LIMITE_CAHIER_DE_TEXTES_DEFAUT = 5000;

void InitialiserAutorisationProfesseur();
#define ALIAS_AUTORISATION_PROFESSEUR(X, t)                                                               \
  X(t, Table, TableAutorisationProfesseur, InitialiserAutorisationProfesseur)                             \
  X(t, Courant, AutorisationProfesseurCourante, TArticleAutorisationProfesseur)                           \
  X(t, CreerParDefaut, CreerAutorisationsProfesseurParDefaut)                            /* 0x806A0000 */ \
  X(t, ModifierArticle, ModifierAutorisationProfesseur, TArticleAutorisationProfesseur)  /* 0x806A0200 */ \
  X(t, Modifier, ModifierNomAutorisationProfesseur, Nom, std::string_view)               /* 0x806A0201 */ \
  X(t, Supprimer, SupprimerAutorisationProfesseur)                                       /* 0x806A0300; always false */ \
  X(t, SupprimerDeIdent, SupprimerAutorisationProfesseurDeNumero)
KORVALE_DECLARER_ALIAS(ALIAS_AUTORISATION_PROFESSEUR)

bool CreerAutorisationProfesseur(std::string_view nom, const uint8_t (&enTete)[15], const uint8_t (&bloc1)[80],
                                 const uint8_t (&bloc2)[80]);                        // 0x806A0100
void ModifierAbsencesOuvertesAutorisationsProfesseur(uint8_t valeur);

// ---- Readers ----
// Byte `octet` of a block of the teacher's profile (`secondBloc`: block 2); `octetEnTete` (0 to
// 14, -1 none): the header byte that answers while a teachers' file is read or written.
uint8_t DonnerOctetDroitProfesseur(uint32_t professeur, bool secondBloc, int32_t octet, int32_t octetEnTete = -1);
// The session's rights name a right by its place in the profile's record as the teachers'
// clients know it: the header from place 39 (after the position, the ident and the name), two
// spare bytes, then block 1 from place 56 (right 104 is block byte 48, right 47 header byte 8).
// Any other place names no right: 0.
inline constexpr int32_t PLACE_EN_TETE_PROFIL = 39, PLACE_BLOC1_PROFIL = 56;
uint8_t DonnerOctetDroitProfilProfesseur(uint32_t professeur, int32_t place);
uint8_t DonnerDroit01Professeur(uint32_t professeur, bool secondBloc);
uint8_t ProfesseurVoitDonneesAutresProfesseurs(uint32_t professeur, bool secondBloc);
uint8_t ProfesseurSansDroitAppreciationsClasse(uint32_t professeur, bool secondBloc);
uint8_t DonnerDroit10Professeur(uint32_t professeur);
uint8_t DonnerDroitCorrecteurProfesseur(uint32_t professeur, int32_t mode);
uint8_t DonnerDroitAbsencesOuvertesProfesseur(uint32_t professeur);  // 1 for teacher 0
// 5000 for teacher 0 and for a teacher without a rights profile.
int32_t DonnerLimiteCahierDeTextesProfesseur(uint32_t professeur);
// The smallest limit of the teachers listed (0 for none); of a course's teachers (5000 when the
// course does not exist or has no teacher), through the course-teacher hook.
int32_t DonnerLimiteCahierDeTextesProfesseurs(const std::vector<uint32_t>& professeurs);
int32_t DonnerLimiteCahierDeTextesCours(uint32_t cours);
// The teachers of a course; false: no such course.
TCrochetUnique<bool(uint32_t cours, std::vector<uint32_t>& professeurs)>& ProfesseursDeCoursAutorisation();
uint8_t DonnerDroitSaisieProfesseur(uint32_t professeur, bool secondBloc);
uint8_t DonnerDroit49Professeur(uint32_t professeur);
uint8_t DonnerDroitOrientationProfesseur(uint32_t professeur, bool secondBloc);
// The orientation right, and the teacher is the principal teacher of the current student's class
// of the school year; of the student of ident `eleve` (its position kept; 0 when absent).
uint8_t DonnerDroitOrientationProfesseurEleve(uint32_t professeur, bool secondBloc);
uint8_t DonnerDroitOrientationProfesseurDeEleve(uint32_t professeur, uint32_t eleve);
// Mode 1 header byte 0, 2 block 1 byte 0, 3 block 2 byte 0 of the connected teacher; True
// without a connected teacher record.
uint8_t DonnerDroitModeSaisieProfesseurConnecte(int32_t mode);
inline uint8_t ProfesseurConnecteAutoriseModeEnseignant() { return DonnerDroitModeSaisieProfesseurConnecte(2); }
// The same bytes of the teacher current in the teacher table (whose position is not kept).
uint8_t DonnerDroitModeSaisieProfesseurCourant(int32_t mode);
inline uint8_t ProfesseurCourantAutoriseTavisend() { return DonnerDroitModeSaisieProfesseurCourant(1); }
inline uint8_t DonnerDroitCorrecteurModeEnseignantProfesseur(uint32_t professeur) {
  return DonnerDroitCorrecteurProfesseur(professeur, 2);
}

// The named readers of one byte, each one line of this table: (name, byte).
// Block 1 only, (teacher):
#define KORVALE_DROITS_BLOC1_PROFESSEUR(X)                                                                    \
  X(DonnerDroitPhotosElevesProfesseur, 9) X(DonnerDroit12Professeur, 12) X(DonnerDroit13Professeur, 13)      \
  X(DonnerDroit14Professeur, 14) X(DonnerDroitPeriodeProfesseur, 16) X(DonnerDroit17Professeur, 17)          \
  X(DonnerDroit28Professeur, 28) X(DonnerDroit29Professeur, 29) X(DonnerDroit32Professeur, 32)               \
  X(DonnerDroitSaisiePunitionsProfesseur, 33) X(DonnerDroit35Professeur, 35) X(DonnerDroit36Professeur, 36)  \
  X(DonnerDroitSaisieSanctionsProfesseur, 37) X(DonnerDroit38Professeur, 38) X(DonnerDroit40Professeur, 40)  \
  X(DonnerDroit50Professeur, 50) X(DonnerDroit57Professeur, 57) X(DonnerDroit58Professeur, 58)               \
  X(DonnerDroit59Professeur, 59) X(DonnerDroit62Professeur, 62)
// Either block, (teacher, second block):
#define KORVALE_DROITS_BLOCS_PROFESSEUR(X)                                                                    \
  X(DonnerDroit04Professeur, 4) X(DonnerDroit08Professeur, 8) X(ProfesseurVoitReleveClasse, 11)              \
  X(DonnerDroit67Professeur, 67)
// Block 1, 0 when asked for block 2, (teacher, second block):
#define KORVALE_DROITS_BLOC1_SEUL_PROFESSEUR(X) X(DonnerDroitStagesProfesseur, 6) X(DonnerDroit07Professeur, 7)
// Block 1 while the connected teacher works without restriction, else 0, (teacher):
#define KORVALE_DROITS_SANS_RESTRICTION_PROFESSEUR(X)                                                         \
  X(DonnerDroit51Professeur, 51) X(DonnerDroitEvaluationB2IProfesseur, 65)                                  \
  X(DonnerDroitEvaluationLVEA2Professeur, 66) X(DonnerDroit70Professeur, 70)
// Block 1 when the teacher and its profile are found, else 0; 1 for teacher 0, (teacher):
#define KORVALE_DROITS_ADMINISTRATION_PROFESSEUR(X) X(DonnerDroit41Professeur, 41) X(DonnerDroit63Professeur, 63)

#define KORVALE_DROIT_PROFESSEUR(nom, octet) uint8_t nom(uint32_t professeur);
#define KORVALE_DROIT_BLOC_PROFESSEUR(nom, octet) uint8_t nom(uint32_t professeur, bool secondBloc);
KORVALE_DROITS_BLOC1_PROFESSEUR(KORVALE_DROIT_PROFESSEUR)
KORVALE_DROITS_BLOCS_PROFESSEUR(KORVALE_DROIT_BLOC_PROFESSEUR)
KORVALE_DROITS_BLOC1_SEUL_PROFESSEUR(KORVALE_DROIT_BLOC_PROFESSEUR)
KORVALE_DROITS_SANS_RESTRICTION_PROFESSEUR(KORVALE_DROIT_PROFESSEUR)
KORVALE_DROITS_ADMINISTRATION_PROFESSEUR(KORVALE_DROIT_PROFESSEUR)
#undef KORVALE_DROIT_PROFESSEUR
#undef KORVALE_DROIT_BLOC_PROFESSEUR
// Byte 4 of block 1, or the connected teacher works without restriction.
uint8_t DonnerDroit04OuSansRestrictionProfesseur(uint32_t professeur);
// Whether the connected teacher works without restriction: asked of the session's rights
// (installed by whoever knows them); none installed: no.
TCrochetUnique<bool()>& ProfesseurConnecteSansRestriction();
bool EstProfesseurConnecteSansRestriction();
bool ProfesseurAProfil(uint32_t professeur);

class TAutorisationProfesseur {
 public:
  TAutorisationProfesseur() = delete;
  static bool Lire(uint32_t autorisation, TArticleAutorisationProfesseur& article);
  static uint8_t PeutEvaluerB2I(uint32_t professeur);
  static uint8_t PeutEvaluerLVEA2(uint32_t professeur);
  static bool AutoriseB2I(uint32_t professeur) { return PeutEvaluerB2I(professeur) != 0; }
  static bool AutoriseLVEA2(uint32_t professeur) { return PeutEvaluerLVEA2(professeur) != 0; }
  // The A2 pillar: `PeutEvaluerLVEA2`; a B2I pillar: `PeutEvaluerB2I`; any other pillar, teacher 0
  // or pillar 0: no.
  static bool PeutEvaluerPilier(uint32_t professeur, uint32_t pilier);
  static bool AutoriseParticulier(uint32_t professeur, uint32_t pilier) { return PeutEvaluerPilier(professeur, pilier); }
  // The right, and the teacher concerned: teaching a class carrying the B2I college (lycée)
  // pillar; an A2 relation naming one of its services.
  static bool EvalueB2ICollege(uint32_t professeur);
  static bool EvalueB2ILycee(uint32_t professeur);
  static bool EvalueLVEA2(uint32_t professeur);
  // The special pillars as above; any other pillar: teaching a class that carries it.
  static bool EvaluePilier(uint32_t professeur, uint32_t pilier);
  static bool EvalueUnPilierParticulier(uint32_t professeur);
};

}  // namespace korvale

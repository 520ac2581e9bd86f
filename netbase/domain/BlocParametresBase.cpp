#include "netbase/domain/BlocParametresBase.h"

#include "foundation/values/Octets.h"
#include <algorithm>
#include <cstring>

#include "foundation/text/FormatTexte.h"

namespace korvale {

bool LireBloc48Parametres(TLecteurOctets& l, const TypeVersion& version, uint8_t (&bloc)[48], double premierJour) {
  if (!EstVersionAnterieureANumeros(version, 9, 0, 0, 0, 4)) return l.Lire(bloc, sizeof bloc);
  if (!l.Lire(bloc, 40)) return false;
  octets_le::EcrireDouble(bloc + 40, premierJour + 364);
  return true;
}

void SauterAffichageAbsenceAvant9(TLecteurOctets& l, const TypeVersion& version) {
  if (EstVersionAnterieureANumeros(version, 9, 0, 0, 0, 4)) l.Sauter(6);  // read and dropped
}

namespace {

using namespace octets_le;

bool Avant(const TypeVersion& v, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return EstVersionAnterieureANumeros(v, a, b, c, d, 4);
}

// ---------------------------------------------------------------- the header's words

// How a word goes back into the record.
enum TLectureMotParametres : uint8_t {
  LM_Copie,            // the word, cut to the field's width
  LM_ZeroDonne2,       // the word, 2 when it is 0
  LM_RemisAZero,       // not read: the field becomes 0
  LM_SiProfesseur,     // the word when w4 (the teacher) is not 0, else 0
  LM_UnAvant8_0_0_15,  // the word; 1 for a file before 8.0.0.15
};
constexpr uint8_t SANS_MOT_PARAMETRES = 0xFF;  // a field reset on reading that no word carries

struct TMotParametres {
  uint8_t Mot;      // w0 to w31
  uint16_t Offset;  // in the record
  uint8_t Largeur;  // of the field in the record: 1, 2 or 4 bytes (the word holds its low 16 bits)
  uint8_t Formes;   // TFormeParametres
  uint8_t Lecture;  // TLectureMotParametres
};

constexpr TMotParametres MOTS_PARAMETRES[] = {
    {5, 4, 2, FP_FichierBase, LM_Copie},  // the base number (the mono-file writes its own)
    {6, 6, 1, FP_Toutes, LM_Copie},
    {7, 8, 4, FP_Toutes, LM_Copie},
    {8, 12, 4, FP_Toutes, LM_Copie},
    {9, 16, 1, FP_FichierBase, LM_Copie},
    {10, 17, 1, FP_Toutes, LM_Copie},
    {11, 18, 1, FP_Toutes, LM_ZeroDonne2},
    {12, 19, 1, FP_FichierBase, LM_Copie},
    {13, 20, 1, FP_FichierBase, LM_RemisAZero},
    {14, 21, 1, FP_Toutes, LM_Copie},
    {15, 22, 1, FP_Toutes, LM_Copie},
    {16, 23, 1, FP_Toutes, LM_Copie},
    {17, 24, 1, FP_Toutes, LM_Copie},
    {18, 28, 4, FP_Toutes, LM_Copie},
    {19, 32, 1, FP_Toutes, LM_Copie},
    {20, 36, 4, FP_Toutes, LM_Copie},
    {21, 40, 1, FP_FichierBase, LM_RemisAZero},
    {21, 40, 1, FP_MonoFichier, LM_SiProfesseur},
    {22, 41, 1, FP_Toutes, LM_Copie},
    {23, 42, 1, FP_FichierBase, LM_Copie},
    {24, 43, 1, FP_FichierBase, LM_UnAvant8_0_0_15},
    {24, 43, 1, FP_MonoFichier, LM_Copie},
    {25, 44, 1, FP_Toutes, LM_Copie},
    {27, 45, 1, FP_Toutes, LM_Copie},
    {SANS_MOT_PARAMETRES, 46, 1, FP_MonoFichier, LM_RemisAZero},
};

// Each word lies in the header's 32 words clear of w0 to w4 (version, teacher), w26 and w31,
// each field in the record's first 48 bytes, and no form carries a word or a field twice.
constexpr bool MotsParametresValides() {
  for (const TMotParametres& m : MOTS_PARAMETRES) {
    if (m.Mot != SANS_MOT_PARAMETRES && (m.Mot < 5 || m.Mot > 30 || m.Mot == 26)) return false;
    if (m.Largeur != 1 && m.Largeur != 2 && m.Largeur != 4) return false;
    if (m.Offset + m.Largeur > 48) return false;
    for (const TMotParametres& n : MOTS_PARAMETRES) {
      if (&m == &n || (m.Formes & n.Formes) == 0) continue;
      if (m.Mot == n.Mot && m.Mot != SANS_MOT_PARAMETRES) return false;
      if (m.Offset < n.Offset + n.Largeur && n.Offset < m.Offset + m.Largeur) return false;
    }
  }
  return true;
}
static_assert(MotsParametresValides());

// ---------------------------------------------------------------- the section's steps

enum TGenreEtapeParametres : uint8_t {
  GE_Champ,           // Taille bytes of the record at Offset
  GE_Reserve,         // written as zeros, read into the record at Offset
  GE_NombreTables,    // the number of tables (32-bit), read and dropped
  GE_Tableaux,        // the two per-base arrays, (C + 1) entries each
  GE_Texte16,         // the 16 characters of the text[16] at Offset (its length byte not stored; 16 on reading)
  GE_DateSauvegarde,  // the save's date and time at Offset, set just before it is written
  GE_Ancien,          // present in older files only: its reader alone reads it
};

// Reads the step for a file older than the layout (or one whose stored value needs mending);
// answers false when the file has the step as described (nothing read).
using TLectureEtapeAncienne = bool (*)(TLecteurOctets& l, const TypeVersion& v, TParametresBaseFichier& p);

struct TEtapeParametres {
  uint8_t Bloc;  // the block's number in the section (0: a block of the main base file only)
  uint8_t Genre;
  uint16_t Offset;
  uint16_t Taille;
  uint8_t Formes;
  TLectureEtapeAncienne Ancienne = nullptr;
};

bool NombreTablesAncien(TLecteurOctets&, const TypeVersion& v, TParametresBaseFichier&) {
  return Avant(v, 9, 0, 0, 0);  // absent
}
bool FinAnneeAncienne(TLecteurOctets& l, const TypeVersion& v, TParametresBaseFichier& p) {
  if (!Avant(v, 9, 0, 0, 0)) return false;
  if (l.Ok()) EcrireDouble(p.P.data() + P_DERNIER_JOUR, LireDouble(p.P.data() + P_PREMIER_JOUR) + 363);
  return true;
}
bool Bloc8Ancien(TLecteurOctets& l, const TypeVersion& v, TParametresBaseFichier& p) {
  if (!Avant(v, 9, 0, 0, 0)) return false;
  uint8_t* P = p.P.data();
  LireBloc48Parametres(l, v, *reinterpret_cast<uint8_t(*)[48]>(P + 144), LireDouble(P + P_PREMIER_JOUR));
  return true;
}
bool Bloc14Ancien(TLecteurOctets& l, const TypeVersion& v, TParametresBaseFichier& p) {
  if (!Avant(v, 10, 0, 0, 0)) return false;
  uint8_t* P = p.P.data();
  if (const uint8_t* b = l.Prendre(84)) {
    std::memcpy(P + 1440, b, 4);
    std::memcpy(P + 1448, b + 8, 76);
    P[1440 + 84] = 0;
  }
  return true;
}
bool Bloc26Ancien(TLecteurOctets& l, const TypeVersion& v, TParametresBaseFichier& p) {
  if (!Avant(v, 9, 0, 0, 0)) return false;
  uint8_t* P = p.P.data();
  if (const uint8_t* b = l.Prendre(9)) {
    std::memcpy(P + 2431, b, 5);
    P[2436] = P[2437] = 1;
    std::memcpy(P + 2438, b + 5, 4);
  }
  return true;
}
bool Bloc2442Ancien(TLecteurOctets&, const TypeVersion& v, TParametresBaseFichier&) {
  return Avant(v, 9, 0, 0, 0);  // absent; the 9-byte form of block 26 stood for both
}
bool Bloc34Ancien(TLecteurOctets& l, const TypeVersion& v, TParametresBaseFichier&) {
  SauterAffichageAbsenceAvant9(l, v);
  return true;
}
// The 352-byte (before 8.0.1.0) and 344-byte (before 10.0.0.0) forms of the 360-byte block:
// the block is reset to its defaults, then the old form's fields are copied to their places.
bool Bloc360Ancien(TLecteurOctets& l, const TypeVersion& v, TParametresBaseFichier& p) {
  const bool forme352 = Avant(v, 8, 0, 1, 0);
  if (!forme352 && !Avant(v, 10, 0, 0, 0)) return false;
  const uint8_t* ancien = l.Prendre(forme352 ? 352 : 344);
  if (ancien == nullptr) return true;
  InitialiserBloc360(p);
  uint8_t* b = p.P.data() + P_BLOC_360;
  b[0] = ancien[0];
  for (size_t o : {8u, 12u, 16u}) std::memcpy(b + o, ancien + o, 4);
  const uint8_t longueur = ancien[20];
  b[20] = longueur;
  std::memcpy(b + 21, ancien + 21, longueur);
  if (forme352) {
    std::memcpy(b + 336, ancien + 336, 2);
    if (ancien[338] != 0) b[338] = 33;
    std::memcpy(b + 344, ancien + 344, 8);
    b[352] = 0;
  } else {
    std::memcpy(b + 280, ancien + 280, 24);
    std::memcpy(b + 320, ancien + 304, 16);
    std::memcpy(b + 336, ancien + 320, 2);
    b[338] = ancien[322];
    std::memcpy(b + 344, ancien + 328, 8);
    b[352] = ancien[336];
  }
  return true;
}
// The third option block: files written before it was kept hold zeros there, which no base had
// (its defaults set byte 3 and three integers); those files get the defaults.
bool BlocOptionsAbsences(TLecteurOctets& l, const TypeVersion&, TParametresBaseFichier& p) {
  uint8_t (&bloc)[24] = *reinterpret_cast<uint8_t(*)[24]>(p.P.data() + P_OPTIONS_ABSENCES);
  if (l.Lire(bloc, sizeof bloc) && std::all_of(std::begin(bloc), std::end(bloc), [](uint8_t o) { return o == 0; }))
    InitialiserBlocOptions24(bloc);
  return true;
}
bool Bloc36Ancien(TLecteurOctets&, const TypeVersion& v, TParametresBaseFichier& p) {
  if (!Avant(v, 10, 0, 0, 0)) return false;
  EcrireU32(p.P.data() + 2848, 2560);
  EcrireU32(p.P.data() + 2852, 28160);
  return true;
}

// The parameter section in file order, for both forms.
constexpr TEtapeParametres ETAPES_PARAMETRES[] = {
    {1, GE_NombreTables, 0, 4, FP_Toutes, NombreTablesAncien},
    {2, GE_Champ, 48, 41, FP_Toutes},  // the base name, text[40]
    {3, GE_Reserve, 96, 16, FP_Toutes},
    {4, GE_Champ, P_PREMIER_JOUR, 8, FP_Toutes},
    {5, GE_Champ, P_DERNIER_JOUR, 8, FP_Toutes, FinAnneeAncienne},
    {6, GE_Champ, 128, 8, FP_Toutes},
    {7, GE_Champ, 136, 8, FP_Toutes},
    {8, GE_Champ, 144, 48, FP_Toutes, Bloc8Ancien},
    {9, GE_Champ, 192, 14, FP_Toutes},
    {10, GE_Champ, 1156, 256, FP_Toutes},
    {11, GE_Champ, 206, 950, FP_Toutes},
    {12, GE_Champ, 1412, 20, FP_Toutes},
    {13, GE_Champ, 1432, 7, FP_Toutes},
    {14, GE_Champ, 1440, 88, FP_Toutes, Bloc14Ancien},  // holds the arrays' count at P+1452
    {15, GE_Tableaux, 0, 0, FP_Toutes},                 // and 16
    {17, GE_Champ, 1536, 624, FP_Toutes},
    {18, GE_Texte16, 2160, 16, FP_FichierBase},  // the coded passwords, as their 16 characters
    {18, GE_Champ, 2160, 16, FP_MonoFichier},
    {19, GE_Champ, 2180, 24, FP_Toutes},
    {20, GE_Texte16, 2204, 16, FP_FichierBase},
    {20, GE_Champ, 2204, 16, FP_MonoFichier},
    {21, GE_Champ, 2224, 24, FP_Toutes},
    {22, GE_Champ, 2248, 13, FP_Toutes},
    {23, GE_Champ, P_OPTIONS_ABSENCES, 24, FP_Toutes, BlocOptionsAbsences},
    {24, GE_Champ, 2429, 2, FP_Toutes},
    {25, GE_Champ, 2264, 16, FP_Toutes},
    {26, GE_Champ, 2431, 11, FP_Toutes, Bloc26Ancien},
    {0, GE_Champ, 2442, 17, FP_FichierBase, Bloc2442Ancien},
    {27, GE_Champ, 2459, 19, FP_Toutes},
    {28, GE_Champ, 2304, 56, FP_Toutes},
    {29, GE_Champ, 2360, 8, FP_Toutes},
    {30, GE_DateSauvegarde, P_DATE_SAUVEGARDE, 8, FP_Toutes},
    {31, GE_Champ, P_DATE_CONSERVEE, 8, FP_Toutes},
    {32, GE_Champ, 2384, 16, FP_Toutes},
    {33, GE_Champ, 2400, 7, FP_Toutes},
    {34, GE_Ancien, 0, 6, FP_Toutes, Bloc34Ancien},
    {35, GE_Champ, 2480, 4, FP_Toutes},
    {0, GE_Champ, P_BLOC_360, 360, FP_FichierBase, Bloc360Ancien},
    {36, GE_Champ, 2848, 8, FP_Toutes, Bloc36Ancien},
};

// The record bytes a step moves ([debut, fin); empty for steps outside the record).
constexpr size_t DebutEtape(const TEtapeParametres& e) { return e.Genre == GE_Texte16 ? e.Offset + 1u : e.Offset; }
constexpr size_t FinEtape(const TEtapeParametres& e) {
  switch (e.Genre) {
    case GE_Champ:
    case GE_Reserve:
    case GE_Texte16:
    case GE_DateSauvegarde: return DebutEtape(e) + e.Taille;
    default: return DebutEtape(e);
  }
}

// The bytes a form's section takes besides its arrays.
constexpr size_t TailleSectionParametres(uint8_t forme) {
  size_t taille = 0;
  for (const TEtapeParametres& e : ETAPES_PARAMETRES)
    if ((e.Formes & forme) != 0 && e.Genre != GE_Ancien) taille += e.Taille;
  return taille;
}

// Every step of a form inside the record, no two of them on the same bytes.
constexpr bool EtapesParametresValides() {
  for (const TEtapeParametres& e : ETAPES_PARAMETRES) {
    if (FinEtape(e) > TAILLE_PARAMETRES_BASE) return false;
    for (const TEtapeParametres& f : ETAPES_PARAMETRES)
      if (&e != &f && (e.Formes & f.Formes) != 0 && DebutEtape(e) < FinEtape(f) && DebutEtape(f) < FinEtape(e))
        return false;
  }
  return true;
}
static_assert(EtapesParametresValides());
static_assert(TailleSectionParametres(FP_FichierBase) == TAILLE_SECTION_FICHIER_BASE);
static_assert(TailleSectionParametres(FP_MonoFichier) == TAILLE_SECTION_MONO_FICHIER);
static_assert(P_COMPTE_TABLEAUX + 4 <= 1440 + 88 && P_BLOC_360 + 360 <= TAILLE_PARAMETRES_BASE);

size_t TailleTableauxParametres(int32_t compte) {
  return compte >= -1 ? size_t(int64_t(compte) + 1) * TAILLE_ENTREE_TABLEAU_PARAMETRES : 0;
}

}  // namespace

void InitialiserBloc360(TParametresBaseFichier& parametres) {
  uint8_t* b = parametres.P.data() + P_BLOC_360;
  std::memset(b, 0, 360);
  EcrireU32(b + 16, 2);
}

void InitialiserBlocOptions24(uint8_t (&bloc)[24]) {
  std::memset(bloc, 0, sizeof bloc);
  bloc[3] = 1;
  EcrireU32(bloc + 4, uint32_t(-1));
  EcrireU32(bloc + 8, uint32_t(-1));
  EcrireU32(bloc + 12, 10);
}

// ---------------------------------------------------------------- header

void EcrireEnteteParametres(const TParametresBaseFichier& parametres, const TypeVersion& version, uint8_t (&h)[64],
                            TFormeParametres forme) {
  const uint8_t* P = parametres.P.data();
  std::memset(h, 0, sizeof h);
  EcrireU16(h + 0, version.Majeur);
  EcrireU16(h + 2, version.Mineur);
  EcrireU16(h + 4, version.Revision);
  EcrireU16(h + 6, version.Construction);
  for (const TMotParametres& m : MOTS_PARAMETRES) {
    if ((m.Formes & forme) == 0 || m.Mot == SANS_MOT_PARAMETRES) continue;
    EcrireU16(h + 2 * m.Mot, m.Largeur == 1 ? P[m.Offset] : LireU16(P + m.Offset));
  }
  EcrireU16(h + 62, 1);  // w31
}

TypeVersion VersionEnteteParametres(const uint8_t (&h)[64]) {
  return TypeVersion{"", LireU16(h), LireU16(h + 2), LireU16(h + 4), LireU16(h + 6)};
}

bool EstVersionParametresLisible(const TypeVersion& v) {
  return !EstVersionPosterieure(TypeVersion{"", v.Majeur, v.Mineur, v.Revision, 0}, 10, 0, 1, 0);
}

void LireEnteteParametres(const uint8_t (&h)[64], const TypeVersion& version, TParametresBaseFichier& parametres,
                          uint16_t& professeur, TFormeParametres forme) {
  uint8_t* P = parametres.P.data();
  professeur = LireU16(h + 8);  // w4
  for (const TMotParametres& m : MOTS_PARAMETRES) {
    if ((m.Formes & forme) == 0) continue;
    uint16_t w = m.Mot == SANS_MOT_PARAMETRES ? 0 : LireU16(h + 2 * m.Mot);
    switch (m.Lecture) {
      case LM_ZeroDonne2: if (w == 0) w = 2; break;
      case LM_RemisAZero: w = 0; break;
      case LM_SiProfesseur: if (professeur == 0) w = 0; break;
      case LM_UnAvant8_0_0_15: if (Avant(version, 8, 0, 0, 15)) w = 1; break;
      default: break;
    }
    switch (m.Largeur) {
      case 1: P[m.Offset] = static_cast<uint8_t>(w); break;
      case 2: EcrireU16(P + m.Offset, w); break;
      default: EcrireU32(P + m.Offset, w); break;
    }
  }
}

// ---------------------------------------------------------------- section

bool EcrireSectionParametres(TEcrivainOctets& e, TParametresBaseFichier& parametres,
                             const TEcritureSectionParametres& options) {
  uint8_t* P = parametres.P.data();
  for (const TEtapeParametres& etape : ETAPES_PARAMETRES) {
    if ((etape.Formes & options.Forme) == 0) continue;
    switch (etape.Genre) {
      case GE_Champ: e.Ecrire(P + etape.Offset, etape.Taille); break;
      case GE_Reserve: e.Zeros(etape.Taille); break;
      case GE_NombreTables: e.I32(options.NombreTables); break;
      case GE_Tableaux: {
        const size_t taille = TailleTableauxParametres(static_cast<int32_t>(LireU32(P + P_COMPTE_TABLEAUX)));
        for (std::vector<uint8_t>* t : {&parametres.Tableau1, &parametres.Tableau2}) {
          t->resize(taille, 0);
          e.Ecrire(t->data(), taille);
        }
        break;
      }
      case GE_Texte16: e.Ecrire(P + etape.Offset + 1, 16); break;
      case GE_DateSauvegarde:
        if (options.DateConservee) {
          e.Ecrire(P + P_DATE_CONSERVEE, 8);
        } else {
          EcrireDouble(P + etape.Offset, options.Maintenant);
          e.Ecrire(P + etape.Offset, 8);
        }
        break;
      default: break;
    }
  }
  return e.Ok();
}

bool EcrireSectionParametres(TFlux& flux, TParametresBaseFichier& parametres, int32_t nombreTables, double maintenant) {
  TEcrivainOctets e(flux);
  return EcrireSectionParametres(e, parametres, {FP_FichierBase, nombreTables, maintenant, false});
}

TLectureSectionParametres LireSectionParametres(TLecteurOctets& l, const TypeVersion& v, TFormeParametres forme,
                                                TParametresBaseFichier& parametres, int32_t& compte) {
  uint8_t* P = parametres.P.data();
  for (const TEtapeParametres& etape : ETAPES_PARAMETRES) {
    if ((etape.Formes & forme) == 0) continue;
    if (etape.Ancienne != nullptr && etape.Ancienne(l, v, parametres)) continue;
    switch (etape.Genre) {
      case GE_Champ:
      case GE_Reserve:
      case GE_DateSauvegarde: l.Lire(P + etape.Offset, etape.Taille); break;
      case GE_NombreTables: l.Sauter(etape.Taille); break;
      case GE_Tableaux: {
        if (!l.Ok()) return TLectureSectionParametres::Tronquee;
        compte = static_cast<int32_t>(LireU32(P + P_COMPTE_TABLEAUX));
        if (compte < -1 || 2 * int64_t(TailleTableauxParametres(compte)) > int64_t(l.Reste()))
          return TLectureSectionParametres::TableauxInvalides;
        const size_t taille = TailleTableauxParametres(compte);
        for (std::vector<uint8_t>* t : {&parametres.Tableau1, &parametres.Tableau2}) {
          t->assign(taille, 0);
          l.Lire(t->data(), taille);
        }
        break;
      }
      case GE_Texte16:
        if (l.Lire(P + etape.Offset + 1, 16)) P[etape.Offset] = 16;
        break;
      default: break;
    }
  }
  return l.Ok() ? TLectureSectionParametres::Lue : TLectureSectionParametres::Tronquee;
}

bool LireSectionParametres(TFlux& flux, const TypeVersion& v, TParametresBaseFichier& parametres, std::string& erreur) {
  TParametresBaseFichier lu = parametres;  // committed only once whole
  TLecteurOctets l(flux);
  int32_t compte = 0;
  switch (LireSectionParametres(l, v, FP_FichierBase, lu, compte)) {
    case TLectureSectionParametres::TableauxInvalides:
      erreur = FormaterTexte("Bloc de param\xE8tres invalide : %d entr\xE9" "es annonc\xE9" "es", {TArgFormat(compte)});
      return false;
    case TLectureSectionParametres::Tronquee:
      erreur = FormaterTexte("Bloc de param\xE8tres tronqu\xE9 : %d octets manquent", {TArgFormat(l.Manque())});
      return false;
    default: break;
  }
  parametres = std::move(lu);
  return true;
}

// ---------------------------------------------------------------- half-board and absence block

namespace {
// The record's tail inside the half-board block (see the header).
// Bytes 51 to 63 were written as zeros: byte 51 now carries the absences-by-date flag, which a file
// written before it reads as not set.
constexpr size_t QUEUE_MARQUE = 26, QUEUE_INDICATIF = 28, QUEUE_INITIALISES = 50, QUEUE_ABSENCES_DATEES = 51;
static_assert(QUEUE_INDICATIF + 1 + CAPACITE_INDICATIF <= QUEUE_INITIALISES && QUEUE_INITIALISES < QUEUE_ABSENCES_DATEES &&
              QUEUE_ABSENCES_DATEES < 64);
static_assert(P_INDICATIF + 1 + CAPACITE_INDICATIF == P_PARAMETRES_INITIALISES &&
              P_PARAMETRES_INITIALISES < TAILLE_PARAMETRES_BASE);
}  // namespace

void EcrireBlocDemiPension(const TParametresBaseFichier& parametres, uint8_t (&h)[64]) {
  const uint8_t* P = parametres.P.data();
  std::memset(h, 0, sizeof h);
  EcrireU16(h + 0, P[2412]);
  EcrireU16(h + 2, P[2413]);
  EcrireU16(h + 4, P[2414]);
  EcrireU16(h + 6, LireU16(P + 2408));
  EcrireU16(h + 8, P[2415]);
  EcrireU16(h + 10, LireU16(P + 2416));
  EcrireU16(h + 12, LireU16(P + 2420));
  EcrireU16(h + 14, P[2424] & 0x7F);
  EcrireU16(h + 16, P[2425]);
  EcrireU16(h + 18, P[2426] & 0x7F);
  EcrireU16(h + 20, P[2427] & 0x7F);
  EcrireU16(h + 22, P[2428]);
  EcrireU16(h + 24, P[2904]);
  EcrireU16(h + QUEUE_MARQUE, 1);
  const uint8_t longueur = std::min<uint8_t>(P[P_INDICATIF], CAPACITE_INDICATIF);
  h[QUEUE_INDICATIF] = longueur;
  std::memcpy(h + QUEUE_INDICATIF + 1, P + P_INDICATIF + 1, longueur);
  h[QUEUE_INITIALISES] = P[P_PARAMETRES_INITIALISES];
  h[QUEUE_ABSENCES_DATEES] = P[P_ABSENCES_DATEES] != 0 ? 1 : 0;
}

bool LireBlocDemiPension(TFlux& flux, const TypeVersion& v, TParametresBaseFichier& parametres) {
  TLecteurOctets l(flux);
  const uint8_t* h = l.Prendre(64);
  if (h == nullptr) return false;
  uint8_t* P = parametres.P.data();
  auto w = [&h](int i) { return LireU16(h + 2 * i); };
  auto octet = [&w](int i) { return static_cast<uint8_t>(w(i)); };
  const bool avant10 = Avant(v, 10, 0, 0, 0);
  P[2412] = avant10 ? 1 : octet(0);
  P[2413] = octet(1);
  P[2414] = Avant(v, 8, 0, 1, 0) ? 1 : octet(2);
  if (!Avant(v, 9, 0, 0, 0)) EcrireU32(P + 2408, w(3));
  P[2415] = Avant(v, 9, 0, 0, 5) ? 0 : octet(4);
  EcrireU32(P + 2416, Avant(v, 9, 0, 0, 5) ? 100 : w(5));
  EcrireU32(P + 2420, Avant(v, 9, 0, 0, 7) ? 60 : w(6));
  P[2424] = Avant(v, 9, 0, 0, 8) ? 0 : octet(7);
  P[2425] = avant10 ? 0 : octet(8);
  P[2426] = avant10 ? 1 : octet(9);
  P[2427] = avant10 ? 0 : octet(10);
  P[2428] = avant10 ? 0 : octet(11);
  P[2904] = Avant(v, 9, 0, 1, 5) ? 0 : octet(12);
  if (w(QUEUE_MARQUE / 2) == 1) {
    const uint8_t longueur = std::min<uint8_t>(h[QUEUE_INDICATIF], CAPACITE_INDICATIF);
    std::memset(P + P_INDICATIF, 0, 1 + CAPACITE_INDICATIF);
    P[P_INDICATIF] = longueur;
    std::memcpy(P + P_INDICATIF + 1, h + QUEUE_INDICATIF + 1, longueur);
    P[P_PARAMETRES_INITIALISES] = h[QUEUE_INITIALISES];
  }
  P[P_ABSENCES_DATEES] = w(QUEUE_MARQUE / 2) == 1 && h[QUEUE_ABSENCES_DATEES] != 0 ? 1 : 0;
  return true;
}

// ---------------------------------------------------------------- the whole block

namespace {

// A folder as the block stores it: without its outer spaces.
std::string DossierStocke(const std::string& texte) {
  const size_t debut = texte.find_first_not_of(' ');
  return debut == std::string::npos ? std::string() : texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
}

TServicesSauvegardeBase& ServicesSauvegarde() {
  static TServicesSauvegardeBase services;
  return services;
}

}  // namespace

TServicesSauvegardeBase& DonnerServicesSauvegardeBase() { return ServicesSauvegarde(); }

bool EcrireBlocParametres(TFlux& flux, TParametresBaseFichier& p, const TypeVersion& version, int32_t nombreTables,
                          double maintenant) {
  uint8_t h[64];
  EcrireEnteteParametres(p, version, h);
  TEcrivainOctets e(flux);
  e.Ecrire(h, 64);
  if (!e.Ok() || !EcrireSectionParametres(e, p, {FP_FichierBase, nombreTables, maintenant, false})) return false;
  const TParametresSauvegardeFichier& s = p.Sauvegarde;
  e.U8(s.Actif);
  e.I32(s.NombreSauvegardes);
  e.Bloc32(DossierStocke(s.Dossier));
  e.I32(s.Numero);
  e.Double(s.DateDerniereSauvegarde);
  const TParametresArchivageFichier& a = p.Archivage;
  e.U8(a.Actif);
  e.Double(a.Heure);
  e.I32(a.NbArchivesConservees);
  e.Bloc32(DossierStocke(a.Dossier));
  e.Double(a.ProchainArchivage);
  e.U8(a.AvecPhotos);
  e.U8(a.AvecLettresType);
  e.U8(a.AvecDocumentsJoints);
  if (!e.Ok() || !EcrireCompteurs(flux, p.Compteurs) || !EcrireCompteurs(flux, p.Compteurs2)) return false;
  e.Bloc32(p.Image.data(), p.Image.size());
  EcrireBlocDemiPension(p, h);
  e.Ecrire(h, 64);
  return e.Ok();
}

int32_t LireBlocParametres(TFlux& flux, TParametresBaseFichier& parametres, TypeVersion& version, uint16_t& professeur,
                           bool auxiliaire, std::string& erreur) {
  uint8_t h[64];
  TLecteurOctets l(flux);
  if (!l.Lire(h, 64)) {
    erreur = "Bloc de param\xE8tres tronqu\xE9 : en-t\xEAte incomplet";
    return 0;
  }
  version = VersionEnteteParametres(h);
  if (!EstVersionParametresLisible(version)) return 3;
  TParametresBaseFichier lu = parametres;
  uint16_t prof = 0;
  LireEnteteParametres(h, version, lu, prof);
  if (!LireSectionParametres(flux, version, lu, erreur)) return 0;
  const bool avant9 = Avant(version, 9, 0, 0, 0);
  TParametresSauvegardeFichier s;
  s.Actif = l.U8();
  s.NombreSauvegardes = l.I32();
  l.Bloc32(s.Dossier);
  if (avant9) {
    const double prochaine = l.Double();  // the older form kept the next backup's date
    if (l.Ok()) {
      s.Numero = 1;
      s.DateDerniereSauvegarde = prochaine - 1.0 > 0 ? prochaine - 1.0 : 0;
      s.ProchaineSauvegardeAncienne = prochaine;
    }
  } else {
    s.Numero = l.I32();
    s.DateDerniereSauvegarde = l.Double();
  }
  TParametresArchivageFichier a;
  a.Actif = l.U8();
  a.Heure = l.Double();
  a.NbArchivesConservees = l.I32();
  l.Bloc32(a.Dossier);
  a.ProchainArchivage = l.Double();
  a.AvecPhotos = l.U8();
  a.AvecLettresType = l.U8();
  a.AvecDocumentsJoints = l.U8();
  int32_t compte = 0;
  if (!l.Ok() || !LireCompteurs(flux, lu.Compteurs, compte, version, auxiliaire) ||
      !LireCompteurs(flux, lu.Compteurs2, compte, version, auxiliaire)) {
    erreur = "Bloc de param\xE8tres tronqu\xE9 : r\xE9glages ou compteurs incomplets";
    return 0;
  }
  if (avant9) lu.Compteurs[47] = 0;
  lu.Sauvegarde = s;
  lu.Archivage = a;
  // The picture and the half-board block tolerate a short end.
  TLecteurOctets fin(flux);
  if (fin.Bloc32(lu.Image)) LireBlocDemiPension(flux, version, lu);
  professeur = prof;
  parametres = std::move(lu);
  return 1;
}

KORVALE_ATTEINDRE_CROCHETS(BlocParametresBase_ServicesSauvegarde, ServicesSauvegarde())

}  // namespace korvale

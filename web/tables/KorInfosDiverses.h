#pragma once
// The news items and surveys of the web space and what answers them:
// - items (".IID", code 112, family 0x77, counter 112): a title unique whatever its case, two
//   texts, the kind of answer expected, three dates, a flag, a number, a long text, a category
//   (".ICA") and an answer list (".IEN");
// - answers (".IRQ", code 114, family 0x76, counter 114): one per student and item, with its
//   date, the set of entries chosen, a flag and a long text;
// - answer lists (".IEN", code 111, family 0x74, counter 111), a name unique whatever its case,
//   and their possible answers (".ILR", code 113, family 0x75, counter 113), a rank and a text
//   unique within the list.
// The server stores the fields and gives them no meaning. A reference given by ident in a
// creation or in 0x80770201 / 0x8077020D is none when the ident is 0 or unknown; the other
// reference changes are refused for an unknown ident. 0x8077020B is accepted and writes nothing.
// Deletions: an item takes its publications to classes and groups (with the answers of the
// students concerned), its long text and every answer to it; an answer takes its long text; a
// student takes his answers. An answer list or a possible answer goes alone, and the records
// naming it (items, possible answers; items naming a deleted category too) lose the reference,
// since its record number goes to a later record. A teachers' file carries none of them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "domain/structure/AliasTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/values/TexteCourt.h"

namespace korvale {

// The kind of answer an item expects: none (the reader acknowledges), a text, a choice.
enum TypeGenreReponseInternetInfosDiverses : uint8_t { GRI_Aucune = 0, GRI_Texte = 1, GRI_Choix = 2, GRI_ChoixMultiple = 3 };

#pragma pack(push, 1)
struct TArticleInfosDiverses {
  int32_t Position;
  uint32_t Ident;
  uint32_t Categorie;  // record numbers, 0 none
  uint32_t Enumere;
  TTexteCourt<254> Titre;
  TTexteCourt<254> Texte2;
  TTexteCourt<150> Texte3;
  uint8_t GenreReponse;
  uint8_t Bourrage1[2];
  double Date, DebutPublication, FinPublication;
  uint8_t Indicateur;
  uint8_t Bourrage2[3];
  uint32_t TexteLong;
  int32_t Nombre;
  uint8_t Bourrage3[4];
};
struct TArticleReponseQuestionnaire {
  int32_t Position;
  uint32_t Ident;
  uint32_t Information;  // record numbers, 0 none
  uint32_t Eleve;
  double Date;
  uint8_t Choix[7];  // element n: bit n mod 8 of byte n div 8
  uint8_t Bourrage1;
  uint32_t TexteLong;
  uint8_t Indicateur;
  uint8_t Bourrage2[3];
};
struct TArticleInternetEnumere {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<20> Libelle;
  uint8_t Indicateur;
  uint8_t Bourrage[2];
};
struct TArticleInternetListeReponse {
  int32_t Position;
  uint32_t Ident;
  uint32_t Enumere;
  int32_t Rang;
  TTexteCourt<30> Libelle;
  uint8_t Bourrage;
};
#pragma pack(pop)
static_assert(sizeof(TArticleInfosDiverses) == 720 && offsetof(TArticleInfosDiverses, Date) == 680 &&
              offsetof(TArticleInfosDiverses, TexteLong) == 708);
static_assert(sizeof(TArticleReponseQuestionnaire) == 40 && offsetof(TArticleReponseQuestionnaire, Choix) == 24 &&
              offsetof(TArticleReponseQuestionnaire, Indicateur) == 36);
static_assert(sizeof(TArticleInternetEnumere) == 32 && sizeof(TArticleInternetListeReponse) == 48);

void InitialiserInfosDiverses();
// The deletions of the current record, each with its cascade, answer false, so that walks go on;
// the answers' field changes (the web inputs) each send their notice, false when the answer is
// absent or the value refused.
#define ALIAS_INFOS_DIVERSES(X, t)                          \
  X(t, Table, TableInfosDiverses, InitialiserInfosDiverses) \
  X(t, Supprimer, SupprimerInfosDiversesCourante)
KORVALE_DECLARER_ALIAS(ALIAS_INFOS_DIVERSES)
#define ALIAS_REPONSE_QUESTIONNAIRE(X, t)                                                 \
  X(t, Table, TableReponseQuestionnaire, InitialiserInfosDiverses)                        \
  X(t, Modifier, ModifierIndicateurReponseQuestionnaireCourante, Indicateur, uint8_t)     \
  X(t, Modifier, ModifierDateReponseQuestionnaireCourante, Date, double)                  \
  X(t, Supprimer, SupprimerReponseQuestionnaireCourante)
KORVALE_DECLARER_ALIAS(ALIAS_REPONSE_QUESTIONNAIRE)
#define ALIAS_INTERNET_ENUMERE(X, t) X(t, Table, TableInternetEnumere, InitialiserInfosDiverses)
KORVALE_DECLARER_ALIAS(ALIAS_INTERNET_ENUMERE)
#define ALIAS_INTERNET_LISTE_REPONSE(X, t) X(t, Table, TableInternetListeReponse, InitialiserInfosDiverses)
KORVALE_DECLARER_ALIAS(ALIAS_INTERNET_LISTE_REPONSE)

// Creations (record numbers for references, 0 none; each current once created). An item's
// fields other than its position and ident come from `modele`.
bool CreerInfosDiverses(const TArticleInfosDiverses& modele);
bool CreerReponseQuestionnaire(uint32_t information, uint32_t eleve, const uint8_t (&choix)[7], uint8_t indicateur,
                               uint32_t texteLong, double date);
bool CreerInternetEnumere(std::string_view libelle, uint8_t indicateur);
bool CreerInternetListeReponse(uint32_t enumere, int32_t rang, std::string_view libelle);
// The item's record number (the item current), 0 when none.
uint32_t DonnerReferenceInfosDiverses(uint32_t ident);
// The answer of a student to an item made current; false when none.
bool RechercherReponseQuestionnaire(uint32_t information, uint32_t eleve);
// The answers to the current item, of the current student: `traitement` runs with each answer
// current (it may delete it) until it answers true. The answer table's position is kept.
bool ParcourirReponsesDeInfosDiverses(const std::function<bool()>& traitement);
bool ParcourirReponsesDeEleve(const std::function<bool()>& traitement);
// The choices of the current answer, as its other field changes.
bool ModifierChoixReponseQuestionnaireCourante(const uint8_t (&choix)[7]);

}  // namespace korvale

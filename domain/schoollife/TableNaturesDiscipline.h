#pragma once
// The nature tables of discipline: the punishment natures (".NAP", KorNaturePunition) and the
// sanction natures (".NAS", KorNatureSanction). Both hold a label of 50 characters (unique
// whatever its case), a kind, a letter type and an SMS type, in a 64-byte file record, with four
// default natures of kinds 0 to 3 made by the default rows when no nature holds their translated
// label. One description and one set of routines serve both, given the table's names (`E`):
//   E::Extension, E::Code, E::Compteur, E::Famille   the table
//   E::GenreVide                                     the blank record's kind
//   E::ParDefaut[4]                                  the default natures (key, text, kind)
//   E::Initialiser()                                 the unit's start-up
//   E::Rafraichir()                                  what follows a creation or a deletion
// Keys: 1 ident, 2 file position, 3 label, 4 kind then label. The family: 0x0000 defaults, 0x0100
// label (ShortString 50) and kind, 0x0200 the engine's whole record, 0x0201 / 0x0202 a letter / SMS
// type ident (one naming nothing: none), 0x0203 the kind, 0x0300 deletion (found); 0x0301 is
// refused. A deleted nature's record number is given to a later nature: the records naming it lose
// it in the same bracket, by their fields' deletion rule. A teachers' file brings no nature. Main
// thread only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/DescriptionTable.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

#pragma pack(push, 1)
struct TArticleNatureDiscipline {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<50> Libelle;
  uint8_t Genre;
  uint32_t LettreType;  // ".LTY", 0: none
  uint32_t SMSType;     // ".STY", 0: none
};
#pragma pack(pop)
static_assert(sizeof(TArticleNatureDiscipline) == 68 && offsetof(TArticleNatureDiscipline, Genre) == 59 &&
              offsetof(TArticleNatureDiscipline, SMSType) == 64);

namespace natures_discipline {

#define CHAMPS_NATURE_DISCIPLINE(X)                                                   \
  X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Genre, champ::Valeur)            \
  X(LettreType, champ::Reference(".LTY").Effacer()) X(SMSType, champ::Reference(".STY").Effacer())
KORVALE_CHAMPS_TABLE(Champ, TArticleNatureDiscipline, CHAMPS_NATURE_DISCIPLINE)
#undef CHAMPS_NATURE_DISCIPLINE

using TArticle = TArticleNatureDiscipline;
inline constexpr int32_t CLE_LIBELLE = 3, CLE_GENRE_LIBELLE = 4;
inline constexpr uint16_t OP_LETTRE_TYPE = 0x0201, OP_SMS_TYPE = 0x0202, OP_GENRE = 0x0203;
inline constexpr size_t CAPACITE_LIBELLE = 50;

struct TNatureParDefaut {
  const char* Cle;    // translation key of its label
  const char* Texte;  // the label when no translation is loaded
  uint8_t Genre;
};

inline constexpr TDispositionFichier DISPOSITIONS[] = {{.Taille = 64}};
inline constexpr TCleTable CLES[] = {
    {false, {KORVALE_SEGMENT(TArticle, Position, ComparerEntiers)}},
    {true, {KORVALE_SEGMENT(TArticle, Libelle, ComparerChainesSansCasse)}},
    {true, {KORVALE_SEGMENT(TArticle, Genre, ComparerZonesMemoire), KORVALE_SEGMENT(TArticle, Libelle, ComparerChainesSansCasse)}}};
inline constexpr TChampRequete LU_CREATION[] = {lu::Texte(50), lu::Octet};
inline constexpr TChampRequete LU_LETTRE_TYPE[] = {lu::Reference(".LTY")};
inline constexpr TChampRequete LU_SMS_TYPE[] = {lu::Reference(".STY")};

template <class E>
struct TNatures;

template <class E>
void InitialiserOctets(uint8_t* article) {
  reinterpret_cast<TArticle*>(article)->Genre = E::GenreVide;
}

template <class E>
inline constexpr TRequeteTable REQUETES[] = {
    {OP_CREER, LU_CREATION, [](TContexteRequete& r) { return TNatures<E>::Creer(r.Texte(0), r.U8(1)); }},
    {OP_LETTRE_TYPE, LU_LETTRE_TYPE, [](TContexteRequete& r) { return TNatures<E>::ModifierLettreType(r.Reference(0)); },
     TFormeRequete::Parametre},
    {OP_SMS_TYPE, LU_SMS_TYPE, [](TContexteRequete& r) { return TNatures<E>::ModifierSMSType(r.Reference(0)); },
     TFormeRequete::Parametre},
    {OP_GENRE, lu::UN_OCTET, [](TContexteRequete& r) { return TNatures<E>::ModifierGenre(r.U8(0)); },
     TFormeRequete::Parametre},
    {OP_SUPPRIMER, {}, [](TContexteRequete&) { return TNatures<E>::Supprimer(); }, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, Refuser}};

template <class E>
inline constexpr TDescriptionTable DESCRIPTION = {.Extension = E::Extension,
                                                  .Code = E::Code,
                                                  .Compteur = E::Compteur,
                                                  .Famille = E::Famille,
                                                  .TailleMemoire = sizeof(TArticle),
                                                  .Champs = Champ::CHAMPS,
                                                  .Dispositions = DISPOSITIONS,
                                                  .Cles = CLES,
                                                  .ClePosition = 2,
                                                  .Initialiser = InitialiserOctets<E>,
                                                  .CreerParDefaut = [] { TNatures<E>::CreerParDefaut(); },
                                                  .Requetes = REQUETES<E>,
                                                  .FichierProfesseur = TFichierProfesseur::Passes};

template <class E>
struct TNatures {
  static TTableDomaine& Moteur() { return TableDomaineEnregistree(DESCRIPTION<E>, E::Initialiser); }
  static TArticle& Courante() { return ArticleDe<TArticle>(Moteur()); }

  // Registers the table (the unit's start-up).
  static TTableDomaine& Enregistrer() {
    static_assert(EstDescriptionValide(DESCRIPTION<E>));
    return EnregistrerTableDomaine(DESCRIPTION<E>);
  }

  static bool EstValide(uint32_t nature) {
    const TTableDomaine& t = Moteur();
    return nature != 0 && t.Xi() != nullptr && t.Existe(nature);
  }
  // A copy of the nature, the blank record when there is none.
  static TArticle Copie(uint32_t nature) {
    if (EstValide(nature)) return CopieArticle<TArticle>(Moteur(), nature);
    TArticle vide{};
    InitialiserOctets<E>(reinterpret_cast<uint8_t*>(&vide));
    return vide;
  }
  // Exact search on the label (cut to 50), any case.
  static bool RechercherParLibelle(std::string_view libelle) {
    TArticle modele{};
    modele.Libelle.Ecrire(libelle.substr(0, CAPACITE_LIBELLE));
    return Moteur().Rechercher(CLE_LIBELLE, OctetsArticle(modele));
  }
  // The first nature of the kind in label order, from `libelle` on, becomes current.
  static bool RechercherDuGenre(uint8_t genre, std::string_view libelle = {}) {
    TArticle modele{};
    modele.Genre = genre;
    modele.Libelle.Ecrire(libelle.substr(0, CAPACITE_LIBELLE));
    return Moteur().RechercherDepuis(CLE_GENRE_LIBELLE, OctetsArticle(modele)) && Courante().Genre == genre;
  }
  static uint32_t DuGenre(uint8_t genre) {
    TTableDomaine::TPosition position(Moteur());
    return RechercherDuGenre(genre) ? Moteur().NumeroCourant() : 0;
  }
  static std::string LibelleParDefaut(size_t i) {
    if (i >= std::size(E::ParDefaut)) return {};
    return TraduireCleOuDefaut(E::ParDefaut[i].Cle, E::ParDefaut[i].Texte).substr(0, CAPACITE_LIBELLE);
  }
  // The label is one of the default labels, exactly.
  static bool EstParDefaut(const TArticle& nature) {
    for (size_t i = 0; i < std::size(E::ParDefaut); ++i)
      if (nature.Libelle.Lire() == LibelleParDefaut(i)) return true;
    return false;
  }

  // ---- Writers, each in its code's brackets ----
  static void CreerParDefaut() {
    for (size_t i = 0; i < std::size(E::ParDefaut); ++i) {
      const std::string libelle = LibelleParDefaut(i);
      {
        TTableDomaine::TPosition position(Moteur());
        if (RechercherParLibelle(libelle)) continue;
      }
      Creer(libelle, E::ParDefaut[i].Genre);
    }
  }
  static bool Creer(std::string_view libelle, uint8_t genre) {
    TArticle a{};
    Moteur().InitialiserArticle(reinterpret_cast<uint8_t*>(&a));
    a.Libelle.Ecrire(libelle.substr(0, CAPACITE_LIBELLE));
    a.Genre = genre;
    if (!Moteur().Creer(OctetsArticle(a))) return false;
    E::Rafraichir();
    return true;
  }
  static bool Modifier(const TArticle& article) { return Moteur().ModifierArticle(OctetsArticle(article)); }
  static bool ModifierLettreType(uint32_t lettreType) {
    return ExisteDansTableDomaine(".LTY", lettreType) && Moteur().ModifierChamp(Champ::LettreType, &lettreType, OP_LETTRE_TYPE);
  }
  static bool ModifierSMSType(uint32_t smsType) {
    return ExisteDansTableDomaine(".STY", smsType) && Moteur().ModifierChamp(Champ::SMSType, &smsType, OP_SMS_TYPE);
  }
  static bool ModifierGenre(uint8_t genre) { return Moteur().ModifierChamp(Champ::Genre, &genre, OP_GENRE); }
  // The current nature; true when it was there.
  static bool Supprimer() {
    if (!Moteur().Existe(Moteur().NumeroCourant())) return false;
    Moteur().Supprimer();
    E::Rafraichir();
    return true;
  }
};

}  // namespace natures_discipline
}  // namespace korvale

#pragma once
// What the tables of the orientation reference share. Every one of them is a plain table of the
// engine whose family answers its default rows (0x0000), its creation (0x0100), its whole-record
// change (0x0200, a stored record) and its deletion by ident (0x0300); the engine's list
// deletion (0x0301) is no code of theirs and is refused.
//
// Two shapes come back and are declared once each, from a small struct `E` of what differs:
//   - ranked labels (`TArticleLibelleRang<N>`: a label unique whatever its case, and a display
//     order): the orientation natures, the activity sectors. The table file's record carries no
//     order (ident, label, filler to 4 bytes), the mono-file's carries it after them; so a record
//     read from a table file has order 0, a whole-record change keeps the stored order (the
//     engine keeps the fields a layout does not carry), and 0x0201 sets it (the 32-bit data) on
//     the record of the parameter's ident. A new record takes as order the table's count after
//     its insertion. `E`: TArticle, Extension, Code, Compteur, Famille, Table(),
//     DEFAUTS (the translation keys of the default rows, with their texts when the dictionary
//     has none); optionally RANG_EN_TETE (the mono-file
//     record holds the order before the label), SANS_REQUETE_RANG (no 0x0201) and
//     AvantLectureMonoFichier() (run as a mono-file's records of the table are about to be read).
//   - links of two tables (`TArticleLien`-shaped records of 16 bytes: position, ident, then the
//     record numbers of the two records linked, 12 bytes on file): the speciality-option
//     relation, and the host establishments' links built later. Key 2 is the pair (unique),
//     key 3 the second then the first. A link is created only when both records exist, and a
//     mono-file link whose file record names 0 for either is dropped. `E`: TArticle, Extension,
//     Code, Compteur, Famille, NomPremier / TablePremier, NomSecond / TableSecond, Table(),
//     and optionally Cascade() (what goes with a link; the links themselves go with either of
//     their records by their fields' rule), ApresChargement() (run after a load), SANS_IMPORT (the link
//     is not taken from another base), GarderMonoFichier (the rule that drops a mono-file link,
//     in place of "either side 0"), CREER_EN_FUSION (a teachers' file's link that the base does
//     not hold by ident is created when both its sides are known) and AVEC_LISTES (the family
//     serves 0x0101, links from the parameter's first record to an ident buffer of second
//     records, answered with the seconds linked, and the engine's list deletion 0x0301).
//
// A teachers' file creates nothing in these tables: its records are matched with the base's by
// ident, then (a table with a label key) by that key (`LireCorrespondancesMonoFichier`).
// Import from another base: a label table merges by its label key (created when absent, then
// rewritten with the other base's fields, position and ident kept); a link is created when both
// its references translate. Main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/DescriptionTable.h"
#include "domain/structure/ImportAutreBase.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/text/Traduction.h"
#include "foundation/text/TranslateurCle.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {

// A translation key and the text it gives when the dictionary has none.
struct TTexteParDefaut {
  const char* Cle;
  const char* Defaut;
};

namespace orientation {

// The engine's list deletion is no code of these families.
inline constexpr TRequeteTable REFUS_SUPPRESSION_LISTE = {OP_SUPPRIMER_LISTE, {}, Refuser};

// The record of key `cle` whose text field (at `offset` in the record, of capacity `capacite`)
// holds byte for byte `texte` (case included; a text longer than the field finds none), the
// search starting at the first record at or after `modele` (a memory record holding the text);
// 0 otherwise. The cursor is kept.
uint32_t RechercherTexteExact(const TTableDomaine& table, int32_t cle, const uint8_t* modele, size_t offset,
                              size_t capacite, std::string_view texte);
// After a load: the base file is older than a.b.c.d; a repair of the base was asked; the base
// was converted (the networked base's conversion state).
bool EstFichierAvant(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
bool EstReparationDemandee();
bool EstBaseConvertie();
// A record of another base merged by unique key `cle` of `source` (a memory record): created by
// `creer` when the key is absent, then rewritten with the source's fields (position and ident
// kept); the translator learns that `identifiant` stands for it. False when nothing was merged.
bool ImporterParCle(TTableDomaine& table, const uint8_t* source, uint32_t identifiant,
                    TImportateurAutreBase& importateur, int32_t cle, bool (*creer)(const uint8_t* source));

// ---------------------------------------------------------------- ranked labels

#pragma pack(push, 1)
template <size_t N>
struct TArticleLibelleRang {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<N> Libelle;
  int32_t Rang;  // display order
};
#pragma pack(pop)

namespace libelle_rang {
enum : int16_t { Ident, Libelle, Rang };
template <class A>
inline constexpr TChampTable CHAMPS[] = {{"Ident", 4, 4, champ::Valeur},
                                         {"Libelle", uint16_t(offsetof(A, Libelle)), uint16_t(sizeof(A::Libelle)), champ::Texte},
                                         {"Rang", uint16_t(offsetof(A, Rang)), 4, champ::Valeur}};
// The label's ShortString, then filler to a 4-byte boundary.
template <class A>
inline constexpr uint16_t BOURRAGE = uint16_t((4 - (4 + sizeof(A::Libelle)) % 4) % 4);
template <class A>
inline constexpr TPlaceFichier PLACES[] = {{Ident}, {Libelle}, Bourrage(BOURRAGE<A>)};
template <class A>
inline constexpr TPlaceFichier PLACES_MONO[] = {{Ident}, {Libelle}, Bourrage(BOURRAGE<A>), {Rang}};
// The mono-file record with the order before the label (the zones).
template <class A>
inline constexpr TPlaceFichier PLACES_MONO_RANG_EN_TETE[] = {{Ident}, {Rang}, {Libelle}, Bourrage(BOURRAGE<A>)};
template <class A>
inline constexpr uint16_t TAILLE = uint16_t(4 + sizeof(A::Libelle) + BOURRAGE<A>);
template <class A>
inline constexpr TDispositionFichier DISPOSITIONS[] = {{.Taille = TAILLE<A>, .Places = PLACES<A>}};
template <class A, bool RangEnTete>
inline constexpr TDispositionFichier DISPOSITIONS_MONO[] = {
    {.Taille = uint16_t(TAILLE<A> + 4), .Places = RangEnTete ? std::span<const TPlaceFichier>(PLACES_MONO_RANG_EN_TETE<A>)
                                                             : std::span<const TPlaceFichier>(PLACES_MONO<A>)}};
template <class A>
inline constexpr TCleTable CLES[] = {{true, {KORVALE_SEGMENT(A, Libelle, ComparerChainesSansCasse)}},
                                     {false,
                                      {KORVALE_SEGMENT(A, Rang, ComparerEntiers),
                                       KORVALE_SEGMENT(A, Libelle, ComparerChainesSansCasse)}}};
inline constexpr int32_t CLE_LIBELLE = 2;
}  // namespace libelle_rang

template <class E>
struct TTableLibelleRang {
  using TArticle = typename E::TArticle;
  static TTableDomaine& Moteur() { return E::Table(); }
  static TArticle& Courant() { return ArticleDe<TArticle>(Moteur()); }
  // The label cut to the field; its order the table's count once inserted. Answers the request.
  static bool Creer(std::string_view libelle) {
    TArticle a{};
    a.Libelle.Ecrire(libelle);
    if (!Moteur().Creer(OctetsArticle(a))) return false;
    AffecterRang(int32_t(Moteur().Nombre()));
    return true;
  }
  // The current record's order, written in its table alone (no notice: the table file does not
  // carry it).
  static bool AffecterRang(int32_t rang) {
    TTableDomaine& t = Moteur();
    if (!t.Existe(t.NumeroCourant())) return false;
    Courant().Rang = rang;
    return ModifierXi(t.Xi());
  }
  static bool AffecterRangParIdent(uint32_t ident, int32_t rang) {
    return Moteur().SurIdent(ident, [rang] { return AffecterRang(rang); });
  }
  // The default rows, in an empty table only (inside the bracket of request 0x0000).
  static void CreerParDefaut() {
    if (Moteur().Nombre() != 0) return;
    for (const TTexteParDefaut& t : E::DEFAUTS) Creer(TraduireCleOuDefaut(t.Cle, t.Defaut));
  }
  static bool RechercherParLibelle(std::string_view libelle) {
    TArticle modele{};
    modele.Libelle.Ecrire(libelle);
    return Moteur().Rechercher(libelle_rang::CLE_LIBELLE, OctetsArticle(modele));
  }
  static std::string DonnerLibelle(uint32_t numero) {
    return numero != 0 ? CopieArticle<TArticle>(Moteur(), numero).Libelle.Lire() : std::string();
  }
  static bool CreerRecu(TContexteRequete& r) { return Creer(r.Texte(0)); }
  static bool AffecterRangRecu(TContexteRequete& r) { return AffecterRang(r.I32(0)); }
  static bool CreerDeModele(const uint8_t* source) {
    return Creer(ArticleDeOctets<TArticle>(source).Libelle.Lire());
  }
  static void Importer(const uint8_t* source, uint32_t identifiant, TImportateurAutreBase& importateur) {
    ImporterParCle(Moteur(), source, identifiant, importateur, libelle_rang::CLE_LIBELLE, CreerDeModele);
  }
  static TTableDomaine& Initialiser(const char* unite) {
    TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION);
    t.DetournerLectureMonoFichier(
        [](const TypeVersion&) {
          if constexpr (requires { E::AvantLectureMonoFichier(); }) E::AvantLectureMonoFichier();
          return EstModeFichierProfesseur();
        },
        [](TFlux& flux, int32_t nombre, const TypeVersion& version) {
          Moteur().LireCorrespondancesMonoFichier(flux, nombre, version, libelle_rang::CLE_LIBELLE, nullptr);
        });
    ImportsAutreBase().Installer(E::Extension, unite, Importer);
    return t;
  }

  static constexpr bool AVEC_REQUETE_RANG = !requires { E::SANS_REQUETE_RANG; };
  static constexpr bool RANG_EN_TETE = requires { E::RANG_EN_TETE; };
  static constexpr TChampRequete LU_CREATION[] = {lu::Texte(uint16_t(sizeof(TArticle::Libelle) - 1))};
  static constexpr TRequeteTable REQUETES_RANG[] = {
      {OP_CREER, LU_CREATION, CreerRecu},
      {0x0201, lu::UN_ENTIER, AffecterRangRecu, TFormeRequete::Parametre},
      REFUS_SUPPRESSION_LISTE};
  static constexpr TRequeteTable REQUETES_SANS_RANG[] = {{OP_CREER, LU_CREATION, CreerRecu}, REFUS_SUPPRESSION_LISTE};
  static constexpr std::span<const TRequeteTable> REQUETES =
      AVEC_REQUETE_RANG ? std::span<const TRequeteTable>(REQUETES_RANG) : std::span<const TRequeteTable>(REQUETES_SANS_RANG);
  static constexpr TDescriptionTable DESCRIPTION = {
      .Extension = E::Extension, .Code = E::Code, .Compteur = E::Compteur, .Famille = E::Famille,
      .TailleMemoire = sizeof(TArticle), .Champs = libelle_rang::CHAMPS<TArticle>,
      .Dispositions = libelle_rang::DISPOSITIONS<TArticle>, .Cles = libelle_rang::CLES<TArticle>,
      .CreerParDefaut = CreerParDefaut,
      .DispositionsMonoFichier = libelle_rang::DISPOSITIONS_MONO<TArticle, RANG_EN_TETE>,
      .Requetes = REQUETES};
};

// ---------------------------------------------------------------- links of two tables

namespace lien {
enum : int16_t { Ident, Premier, Second };
inline constexpr int32_t CLE_PAIRE = 2, CLE_SECOND = 3;
// A link means nothing without either of its records: it goes with each of them.
template <class E>
inline constexpr TChampTable CHAMPS[] = {{"Ident", 4, 4, champ::Valeur},
                                         {E::NomPremier, 8, 4, champ::Reference(E::TablePremier).Cascade()},
                                         {E::NomSecond, 12, 4, champ::Reference(E::TableSecond).Cascade()}};
inline constexpr TDispositionFichier DISPOSITIONS[] = {{.Taille = 12}};
inline constexpr TCleTable CLES[] = {{true, {{8, 4, ComparerCardinaux}, {12, 4, ComparerCardinaux}}},
                                     {false, {{12, 4, ComparerCardinaux}, {8, 4, ComparerCardinaux}}}};
// A mono-file link whose file record names 0 for either record is not inserted.
bool GarderLienMonoFichier(const uint8_t* article, const TLectureArticleFichier& lecture);
struct TPaire {
  int32_t Position;
  uint32_t Ident, Premier, Second;
};
}  // namespace lien

template <class E>
constexpr void (*ApresChargementDe())() {
  if constexpr (requires { E::ApresChargement; })
    return E::ApresChargement;
  else
    return nullptr;
}

template <class E>
struct TTableLien {
  using TArticle = typename E::TArticle;
  static_assert(sizeof(TArticle) == 16, "a link: position, ident and two record numbers");
  static TTableDomaine& Moteur() { return E::Table(); }
  static lien::TPaire Paire(uint32_t numero) { return CopieArticle<lien::TPaire>(Moteur(), numero); }
  static const lien::TPaire& Courante() { return ArticleDe<lien::TPaire>(Moteur()); }
  // The link of the two records (record numbers); false, nothing tried, when either is absent.
  // Answers the request with the new ident.
  static bool Creer(uint32_t premier, uint32_t second) {
    if (premier == 0 || second == 0 || !ExisteDansTableDomaine(E::TablePremier, premier) ||
        !ExisteDansTableDomaine(E::TableSecond, second))
      return false;
    const lien::TPaire a{0, 0, premier, second};
    return Moteur().Creer(OctetsArticle(a));
  }
  // The link of the pair made current (key 2); false when none.
  static bool Rechercher(uint32_t premier, uint32_t second) {
    const lien::TPaire modele{0, 0, premier, second};
    return Moteur().Rechercher(lien::CLE_PAIRE, OctetsArticle(modele));
  }
  // The links of a first record (key 2) or of a second record (key 3), in key order.
  static std::vector<uint32_t> DuPremier(uint32_t premier) {
    const lien::TPaire modele{0, 0, premier, 0};
    return premier != 0 ? Moteur().NumerosPrefixeCle(lien::CLE_PAIRE, &modele, 1) : std::vector<uint32_t>{};
  }
  static std::vector<uint32_t> DuSecond(uint32_t second) {
    const lien::TPaire modele{0, 0, 0, second};
    return second != 0 ? Moteur().NumerosPrefixeCle(lien::CLE_SECOND, &modele, 1) : std::vector<uint32_t>{};
  }
  // Deletes every listed link, each with its cascade.
  static void SupprimerNumeros(const std::vector<uint32_t>& numeros) {
    for (uint32_t n : numeros) Moteur().SurReference(n, [] { return Moteur().Supprimer(); });
  }
  // The link of the pair, when there is one, deleted with its cascade; the position kept.
  static void SupprimerPaire(uint32_t premier, uint32_t second) {
    TTableDomaine::TPosition position(Moteur());
    if (Rechercher(premier, second)) Moteur().Supprimer();
  }
  // The link of `premier` and the current record of the second table made current (key 2); else
  // the cursor goes back to the record it held.
  static bool RechercherAvecSecondCourant(uint32_t premier) {
    const uint32_t avant = Moteur().NumeroCourant();
    if (Rechercher(premier, DonnerNumeroCourantTableDomaine(E::TableSecond))) return true;
    if (avant != 0) LireArticleXi(Moteur().Xi(), avant);
    return false;
  }
  // The same with the current record of the first table and `second`.
  static bool RechercherAvecPremierCourant(uint32_t second) {
    const uint32_t avant = Moteur().NumeroCourant();
    if (Rechercher(DonnerNumeroCourantTableDomaine(E::TablePremier), second)) return true;
    if (avant != 0) LireArticleXi(Moteur().Xi(), avant);
    return false;
  }
  // The links of the first table's current record, the second table on each record they link
  // (and the reverse), until one answers true; positions kept.
  static bool ParcourirSecondsDuPremierCourant(const std::function<bool()>& traitement) {
    const TTableDomaine* autre = DonnerTableDomaine(E::TableSecond);
    return autre != nullptr && ParcourirLies(Moteur(), DuPremier(DonnerNumeroCourantTableDomaine(E::TablePremier)),
                                             *autre, &lien::TPaire::Second, traitement);
  }
  static bool ParcourirPremiersDuSecondCourant(const std::function<bool()>& traitement) {
    const TTableDomaine* autre = DonnerTableDomaine(E::TablePremier);
    return autre != nullptr && ParcourirLies(Moteur(), DuSecond(DonnerNumeroCourantTableDomaine(E::TableSecond)),
                                             *autre, &lien::TPaire::Premier, traitement);
  }
  static bool CreerCourante() {
    return Creer(DonnerNumeroCourantTableDomaine(E::TablePremier), DonnerNumeroCourantTableDomaine(E::TableSecond));
  }
  static bool CreerRecu(TContexteRequete& r) { return Creer(r.Reference(0), r.Reference(1)); }
  // 0x0101: the links of the parameter's first record to each listed second record it lacks,
  // in one bracket; the answer the idents of the seconds linked. An unknown first record creates
  // nothing and answers nothing of its own; an empty list does nothing.
  static bool CreerListeRecu(TContexteRequete& r) {
    TTableDomaine* autre = DonnerTableDomaine(E::TableSecond);
    const uint32_t premier = TContexteRequete::ReferenceDe(E::TablePremier, r.Parametre());
    TListeNumerosLocale liste;
    if (autre == nullptr || premier == 0 || !r.LireListe(*autre, liste.liste)) return false;
    autre->TraiterListeSousCode(liste.liste, r.Code(),
                                [premier, autre] { return Creer(premier, autre->NumeroCourant()); });
    return true;
  }
  // A teachers' file's link the base does not hold: created when both sides are known.
  static uint32_t CreerEnFusion(const uint8_t* article) {
    const auto& a = *reinterpret_cast<const lien::TPaire*>(article);
    TTableDomaine::TPosition position(Moteur());
    return Creer(a.Premier, a.Second) ? Moteur().DonnerIdent(Moteur().NumeroCourant()) : 0;
  }
  static void Importer(const uint8_t* source, uint32_t, TImportateurAutreBase& importateur) {
    const auto& a = *reinterpret_cast<const lien::TPaire*>(source);
    const uint32_t premier = TraduireReferenceImport(importateur.Translateur, E::TablePremier, a.Premier);
    const uint32_t second = TraduireReferenceImport(importateur.Translateur, E::TableSecond, a.Second);
    TTableDomaine::TPosition position(Moteur());
    if (premier != 0 && second != 0 && !Rechercher(premier, second)) Creer(premier, second);
  }
  static TTableDomaine& Initialiser(const char* unite) {
    TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION);
    if constexpr (requires { E::Cascade(); }) t.DefinirCascadeSuppression(E::Cascade);
    t.DetournerLectureMonoFichier([](const TypeVersion&) { return EstModeFichierProfesseur(); },
                                  [](TFlux& flux, int32_t nombre, const TypeVersion& version) {
                                    if constexpr (requires { E::CREER_EN_FUSION; })
                                      Moteur().LireCorrespondancesMonoFichier(flux, nombre, version, 1, CreerEnFusion);
                                    else
                                      Moteur().LireCorrespondancesMonoFichier(flux, nombre, version, 1, nullptr);
                                  });
    if constexpr (!requires { E::SANS_IMPORT; }) ImportsAutreBase().Installer(E::Extension, unite, Importer);
    return t;
  }

  static constexpr TChampRequete LU_CREATION[] = {lu::Reference(E::TablePremier), lu::Reference(E::TableSecond)};
  static constexpr TRequeteTable REQUETES_SIMPLES[] = {{OP_CREER, LU_CREATION, CreerRecu}, REFUS_SUPPRESSION_LISTE};
  static constexpr TRequeteTable REQUETES_LISTES[] = {{OP_CREER, LU_CREATION, CreerRecu}, {0x0101, {}, CreerListeRecu}};
  static constexpr std::span<const TRequeteTable> REQUETES = requires { E::AVEC_LISTES; }
                                                                 ? std::span<const TRequeteTable>(REQUETES_LISTES)
                                                                 : std::span<const TRequeteTable>(REQUETES_SIMPLES);
  static constexpr TRegleGarderMonoFichier GarderMonoFichier() {
    if constexpr (requires { E::GarderMonoFichier; })
      return E::GarderMonoFichier;
    else
      return lien::GarderLienMonoFichier;
  }
  static constexpr TDescriptionTable DESCRIPTION = {
      .Extension = E::Extension, .Code = E::Code, .Compteur = E::Compteur, .Famille = E::Famille,
      .TailleMemoire = sizeof(TArticle), .Champs = lien::CHAMPS<E>, .Dispositions = lien::DISPOSITIONS,
      .Cles = lien::CLES, .CreerParDefaut = [] {}, .ApresChargement = ApresChargementDe<E>(),
      .GarderMonoFichier = GarderMonoFichier(),
      .Requetes = REQUETES};
};

}  // namespace orientation
}  // namespace korvale

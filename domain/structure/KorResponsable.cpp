#include "domain/structure/KorResponsable.h"

#include <cstring>

#include "domain/structure/KorEleve.h"
#include "domain/structure/KorResponsableOperations.h"
#include "foundation/values/Octets.h"
#include "users/Codage.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {

namespace {
namespace CR = ChampResponsable;
using PR = TPlaceFichier;

// From 10.0.0 (1024 bytes): each person in 508 bytes, the memory block without its mark and
// with the coded texts' characters only. The two flags after the e-mail sit in bytes that the
// older writers left as zeros, so a record they wrote reads both flags clear.
#define PLACES_PERSONNE_RESPONSABLE_1024(r)                                                                \
  {CR::Nom##r}, {CR::Prenom##r}, {CR::Adresse1##r}, {CR::Adresse2##r}, {CR::Adresse3##r}, {CR::Adresse4##r},     \
      {CR::CodePostal##r}, {CR::Ville##r}, {CR::Pays##r}, {CR::EMail##r}, {CR::EMailPresent##r},                \
      {CR::SansCommunicationAdresse##r}, Bourrage(1), {CR::Situation##r},                                     \
      {CR::Civilite##r}, {CR::SansSecondResponsable##r}, {CR::DestinataireBulletin##r},                       \
      {CR::DestinataireCourrier##r}, {CR::MotDePasse##r}, {CR::TelephoneFixe##r}, {CR::IndicatifPortable##r},  \
      {CR::TelephonePortable##r}, {CR::TelephoneBureau##r}, {CR::DestinataireSMS##r},                         \
      {CR::AccepteEMailAdministration##r}, {CR::AutEmailProf##r}, {CR::MotDePassePersonnalise##r},            \
      {CR::Identifiant##r}, {CR::IdentifiantENT##r}, Bourrage(1), {CR::Profession##r}, {CR::IdentSconetResp##r}, \
      {CR::IndicateurComplementaire##r}, Bourrage(3), {CR::NombreEnfantsACharge##r},                         \
      {CR::NombreEnfantsSecondDegre##r}, {CR::NombreEnfantsEtablissement##r}
inline constexpr PR PLACES_RESPONSABLE_1024[] = {
    {CR::Ident}, {CR::NumeroResponsableGEP}, PLACES_PERSONNE_RESPONSABLE_1024(1), PLACES_PERSONNE_RESPONSABLE_1024(2)};
#undef PLACES_PERSONNE_RESPONSABLE_1024

// The older layouts keep the three children counts once, in a 20-byte head (read into person
// 1, copied to person 2 by the completer), and the profession as a legacy enumeration ident.
#define TETE_RESPONSABLE_ANCIEN                                                                            \
  {CR::Ident}, {CR::NumeroResponsableGEP}, {CR::NombreEnfantsACharge1}, {CR::NombreEnfantsSecondDegre1},       \
      {CR::NombreEnfantsEtablissement1}
// From 9.0.0 to 10.0.0 (956 bytes): persons of 468 bytes.
#define PLACES_PERSONNE_RESPONSABLE_956(r)                                                                 \
  {CR::Nom##r}, {CR::Prenom##r}, {CR::Adresse1##r}, {CR::Adresse2##r}, {CR::Adresse3##r}, {CR::Adresse4##r},     \
      {CR::CodePostal##r}, {CR::Ville##r}, {CR::Pays##r}, {CR::EMail##r}, Bourrage(3), {CR::Situation##r},       \
      Bourrage(4), {CR::Civilite##r}, {CR::SansSecondResponsable##r}, {CR::DestinataireBulletin##r},          \
      {CR::DestinataireCourrier##r}, {CR::MotDePasse##r}, {CR::TelephoneFixe##r}, {CR::TelephonePortable##r},  \
      {CR::TelephoneBureau##r}, {CR::DestinataireSMS##r}, {CR::AccepteEMailAdministration##r},                \
      {CR::AutEmailProf##r}, {CR::MotDePassePersonnalise##r}, {CR::Identifiant##r}, {CR::IdentifiantENT##r},   \
      Bourrage(2)
inline constexpr PR PLACES_RESPONSABLE_956[] = {TETE_RESPONSABLE_ANCIEN, PLACES_PERSONNE_RESPONSABLE_956(1),
                                               PLACES_PERSONNE_RESPONSABLE_956(2)};
#undef PLACES_PERSONNE_RESPONSABLE_956
// Before 9.0.0 (700 bytes): persons of 340 bytes, shorter texts, no address lines 3 and 4, no
// country, office number nor teachers' e-mail consent. The mono-file's 700-byte records are not
// read for their two consent bytes (the last arguments: their places, or filler).
#define PLACES_PERSONNE_RESPONSABLE_700(r, ...)                                                   \
  {CR::Nom##r, 21}, {CR::Prenom##r}, {CR::Adresse1##r, 26}, {CR::Adresse2##r, 26}, {CR::CodePostal##r},         \
      {CR::Ville##r, 31}, {CR::EMail##r, 51}, {CR::Situation##r}, Bourrage(4), {CR::Civilite##r},               \
      {CR::SansSecondResponsable##r}, {CR::DestinataireBulletin##r}, {CR::DestinataireCourrier##r},           \
      {CR::MotDePasse##r}, {CR::TelephoneFixe##r}, {CR::TelephonePortable##r}, __VA_ARGS__,                  \
      {CR::MotDePassePersonnalise##r}, {CR::Identifiant##r}, {CR::IdentifiantENT##r}
inline constexpr PR PLACES_RESPONSABLE_700[] = {
    TETE_RESPONSABLE_ANCIEN,
    PLACES_PERSONNE_RESPONSABLE_700(1, {CR::DestinataireSMS1}, {CR::AccepteEMailAdministration1}),
    PLACES_PERSONNE_RESPONSABLE_700(2, {CR::DestinataireSMS2}, {CR::AccepteEMailAdministration2})};
inline constexpr PR PLACES_RESPONSABLE_700_MONO_FICHIER[] = {TETE_RESPONSABLE_ANCIEN,
                                                            PLACES_PERSONNE_RESPONSABLE_700(1, Bourrage(2)),
                                                            PLACES_PERSONNE_RESPONSABLE_700(2, Bourrage(2))};
#undef PLACES_PERSONNE_RESPONSABLE_700
#undef TETE_RESPONSABLE_ANCIEN

TArticleResponsable& ResponsableDe(uint8_t* memoire) { return *reinterpret_cast<TArticleResponsable*>(memoire); }

// Every record read is marked (both persons).
bool MarquerResponsableLu(const uint8_t* /*fichier*/, uint8_t* memoire) {
  for (TPersonneResponsable& p : ResponsableDe(memoire).Personnes) p.Marque = 1;
  return true;
}

// What an older layout lacks or holds in another form: the head's counts in both persons, the
// French prefix, no SCONET identifier, and (`profession`: table files) the profession that the
// legacy enumeration ident at 300 (956) or 196 (700) of each person stands for.
template <uint16_t TaillePersonne, uint16_t OffsetProfession, bool Profession>
bool CompleterResponsableAncien(const uint8_t* fichier, uint8_t* memoire) {
  TArticleResponsable& a = ResponsableDe(memoire);
  const TPersonneResponsable& p1 = a.Personnes[0];
  const auto& traduire = ServicesEleve().TraduireEnumeration;
  for (int32_t i = 0; i < 2; ++i) {
    TPersonneResponsable& p = a.Personnes[i];
    p.NombreEnfantsACharge = p1.NombreEnfantsACharge;
    p.NombreEnfantsSecondDegre = p1.NombreEnfantsSecondDegre;
    p.NombreEnfantsEtablissement = p1.NombreEnfantsEtablissement;
    p.IndicatifPortable.Ecrire("+33");
    p.IdentSconetResp = -1;
    p.IndicateurComplementaire = 0;
    if constexpr (Profession) {
      // Unchecked read: a file record of this layout, whole.
      const uint32_t ident = octets_le::LireU32(fichier + 20 + i * TaillePersonne + OffsetProfession);
      p.Profession = ident != 0 && traduire ? traduire(ident) : 0;
    }
  }
  return MarquerResponsableLu(fichier, memoire);
}

// Records of a mono-file also get a password wherever one is missing.
template <TConversionArticle Completer>
bool CompleterResponsableMonoFichier(const uint8_t* fichier, uint8_t* memoire) {
  if (!Completer(fichier, memoire)) return false;
  CompleterMotsDePasseResponsable(ResponsableDe(memoire));
  return true;
}

inline constexpr TDispositionFichier DISPOSITIONS_RESPONSABLE[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 700, .Places = PLACES_RESPONSABLE_700,
     .Completer = CompleterResponsableAncien<340, 196, true>},
    {.Avant = {10, 0, 0, 0}, .Taille = 956, .Places = PLACES_RESPONSABLE_956,
     .Completer = CompleterResponsableAncien<468, 300, true>},
    {.Taille = 1024, .Places = PLACES_RESPONSABLE_1024, .Completer = MarquerResponsableLu}};
inline constexpr TDispositionFichier DISPOSITIONS_MONO_FICHIER_RESPONSABLE[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 700, .Places = PLACES_RESPONSABLE_700_MONO_FICHIER,
     .Completer = CompleterResponsableMonoFichier<CompleterResponsableAncien<340, 196, false>>},
    {.Taille = 1024, .Places = PLACES_RESPONSABLE_1024,
     .Completer = CompleterResponsableMonoFichier<MarquerResponsableLu>}};

#define SEGMENT_RESPONSABLE(decalage, champ, comparer)                                                     \
  TSegmentCle{static_cast<uint16_t>(decalage + offsetof(TPersonneResponsable, champ)),                     \
              static_cast<uint16_t>(sizeof(TPersonneResponsable::champ)), comparer}
#define CLES_PERSONNES_RESPONSABLE(champ, comparer)                                                        \
  {false, {SEGMENT_RESPONSABLE(12, champ, comparer)}}, {                                                   \
    false, { SEGMENT_RESPONSABLE(524, champ, comparer) }                                                   \
  }
inline constexpr TCleTable CLES_RESPONSABLE[] = {
    {false, {KORVALE_SEGMENT(TArticleResponsable, Position, ComparerEntiers)}},
    {false, {KORVALE_SEGMENT(TArticleResponsable, NumeroResponsableGEP, ComparerCardinaux)}},
    {false, {SEGMENT_RESPONSABLE(12, Nom, ComparerChainesSansCasse), SEGMENT_RESPONSABLE(12, Prenom, ComparerChainesSansCasse)}},
    {false, {SEGMENT_RESPONSABLE(524, Nom, ComparerChainesSansCasse), SEGMENT_RESPONSABLE(524, Prenom, ComparerChainesSansCasse)}},
    CLES_PERSONNES_RESPONSABLE(MotDePasse, ComparerMotsDePasseCodes),
    CLES_PERSONNES_RESPONSABLE(Identifiant, ComparerLoginsCodes),
    CLES_PERSONNES_RESPONSABLE(IdentifiantENT, ComparerLoginsCodes),
    CLES_PERSONNES_RESPONSABLE(IdentSconetResp, ComparerCardinaux)};
#undef CLES_PERSONNES_RESPONSABLE
#undef SEGMENT_RESPONSABLE

void InitialiserArticleResponsableBrut(uint8_t* article) { InitialiserArticleResponsable(ResponsableDe(article)); }

}  // namespace

int32_t ComparerMotsDePasseCodes(const void* premier, const void* second, int32_t longueur) {
  return ComparerLoginsCodes(premier, second, longueur);
}

constexpr TDescriptionTable DESCRIPTION_RESPONSABLE = {
    .Extension = ".REP", .Code = 33, .Compteur = 30, .Famille = 0x26, .TailleMemoire = sizeof(TArticleResponsable),
    .Champs = ChampResponsable::CHAMPS, .Dispositions = DISPOSITIONS_RESPONSABLE, .Cles = CLES_RESPONSABLE,
    .ClePosition = 2, .Initialiser = InitialiserArticleResponsableBrut, .CreerParDefaut = CreerResponsablesParDefaut,
    .DispositionsMonoFichier = DISPOSITIONS_MONO_FICHIER_RESPONSABLE,
    .ApresChargement = VerifierResponsablesApresChargementBase};
static_assert(EstDescriptionValide(DESCRIPTION_RESPONSABLE));

TServicesResponsable& ServicesResponsable() {
  static TServicesResponsable services;
  return services;
}

void InitialiserPersonneResponsable(TPersonneResponsable& p) {
  std::memset(&p, 0, sizeof(p));
  p.MotDePasse.Ecrire(TMotDePasse::CoderTexte(std::string()));
  p.Identifiant.Ecrire(TLogin::CoderTexte(std::string()));
  p.IdentifiantENT.Ecrire(TLogin::CoderTexte(std::string()));
  const TCrochetUnique<std::string()>& indicatif = ServicesEleve().IndicatifParDefaut;
  if (indicatif) p.IndicatifPortable.Ecrire(indicatif());
}

void InitialiserArticleResponsable(TArticleResponsable& a) {
  std::memset(&a, 0, sizeof(a));
  for (TPersonneResponsable& p : a.Personnes) InitialiserPersonneResponsable(p);
}

void CreerResponsablesParDefaut() {}

std::string GenererMotDePasseResponsable() { return TCustomCodage::GenererCodeAleatoire(12, true, true, false); }

void CompleterMotsDePasseResponsable(TArticleResponsable& a) {
  for (TPersonneResponsable& p : a.Personnes)
    if (p.MotDePasse.Lire().empty() || TCustomCodage::DecoderTexte(p.MotDePasse.Lire()).empty())
      p.MotDePasse.Ecrire(TMotDePasse::CoderTexte(GenererMotDePasseResponsable()));
}

void InitialiserResponsable() {
  EnregistrerTableDomaine(DESCRIPTION_RESPONSABLE);
  EnregistrerOperationsResponsable();
}

KORVALE_DEFINIR_ALIAS(ALIAS_RESPONSABLE, TableResponsable, DESCRIPTION_RESPONSABLE, ChampResponsable)

bool ParcourirResponsables(const std::function<bool()>& traitement, int32_t cle) {
  return TableResponsable().Parcourir(traitement, cle);
}
void MettreAJourNumeroResponsable() {
  if (TableResponsable().MettreAJourCompteur()) SignalerBaseModifiee();
}

KORVALE_ATTEINDRE_CROCHETS(KorResponsable_ServicesResponsable, ServicesResponsable())

}  // namespace korvale

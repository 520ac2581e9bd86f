#include "web/tables/KorInfosDiverses.h"

#include <cstring>
#include <vector>

#include "domain/reference/KorTexteLong.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/DescriptionTable.h"
#include "domain/structure/KorCours.h"
#include "domain/structure/KorEleve.h"
#include "foundation/values/Octets.h"
#include "netbase/files/MonoFichier.h"
#include "web/tables/KorPublicationInfosDiverses.h"

namespace korvale {

#define CHAMPS_INFOS_DIVERSES(X)                                                                                  \
  X(Ident, champ::Valeur) X(Categorie, champ::Reference(".ICA").Effacer()) X(Enumere, champ::Reference(".IEN").Effacer())             \
  X(Titre, champ::Texte) X(Texte2, champ::Texte) X(Texte3, champ::Texte) X(GenreReponse, champ::Valeur)           \
  X(Date, champ::Valeur) X(DebutPublication, champ::Valeur) X(FinPublication, champ::Valeur)                      \
  X(Indicateur, champ::Valeur) X(TexteLong, champ::Reference(".TLG").Effacer()) X(Nombre, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampInfosDiverses, TArticleInfosDiverses, CHAMPS_INFOS_DIVERSES)
#define CHAMPS_REPONSE_QUESTIONNAIRE(X)                                                                 \
  X(Ident, champ::Valeur) X(Information, champ::Reference(".IID").Effacer()) X(Eleve, champ::Reference(".ELE").Effacer()) \
  X(Date, champ::Valeur) X(Choix, champ::Valeur) X(TexteLong, champ::Reference(".TLG").Effacer()) X(Indicateur, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampReponseQuestionnaire, TArticleReponseQuestionnaire, CHAMPS_REPONSE_QUESTIONNAIRE)
#define CHAMPS_INTERNET_ENUMERE(X) X(Ident, champ::Valeur) X(Libelle, champ::Texte) X(Indicateur, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampInternetEnumere, TArticleInternetEnumere, CHAMPS_INTERNET_ENUMERE)
#define CHAMPS_INTERNET_LISTE_REPONSE(X) \
  X(Ident, champ::Valeur) X(Enumere, champ::Reference(".IEN").Effacer()) X(Rang, champ::Valeur) X(Libelle, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampInternetListeReponse, TArticleInternetListeReponse, CHAMPS_INTERNET_LISTE_REPONSE)
#undef CHAMPS_INFOS_DIVERSES
#undef CHAMPS_REPONSE_QUESTIONNAIRE
#undef CHAMPS_INTERNET_ENUMERE
#undef CHAMPS_INTERNET_LISTE_REPONSE

namespace {
namespace CID = ChampInfosDiverses;
namespace CRQ = ChampReponseQuestionnaire;
namespace CIE = ChampInternetEnumere;
namespace CLR = ChampInternetListeReponse;
using TInfo = TArticleInfosDiverses;
using TReponse = TArticleReponseQuestionnaire;

constexpr int32_t CLE_REPONSE_PAIRE = 2, CLE_REPONSE_INFORMATION = 3, CLE_REPONSE_ELEVE = 4;

// ---------------------------------------------------------------- items

inline constexpr TPlaceFichier PLACES_INFOS[] = {
    {CID::Ident},      {CID::Categorie},    {CID::Enumere},          {CID::Titre},          {CID::Texte2},
    {CID::Texte3},     {CID::GenreReponse}, Bourrage(6),             {CID::Date},           {CID::DebutPublication},
    {CID::FinPublication}, {CID::Indicateur}, Bourrage(3),           {CID::TexteLong},      {CID::Nombre},
    Bourrage(4)};
inline constexpr TDispositionFichier DISPOSITIONS_INFOS[] = {{.Taille = 720, .Places = PLACES_INFOS}};
inline constexpr TCleTable CLES_INFOS[] = {
    {false, {KORVALE_SEGMENT(TInfo, Enumere, ComparerCardinaux)}},
    {true, {KORVALE_SEGMENT(TInfo, Titre, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(TInfo, DebutPublication, ComparerReels), KORVALE_SEGMENT(TInfo, FinPublication, ComparerReels)}}};

// 0x0100: the 712-byte creation block (the file record without its ident, packed closer):
// category, list, title, two texts, kind of answer, date, publication start and end, flag, long
// text, number.
inline constexpr TChampRequete LU_CREATION_INFOS[] = {
    lu::Reference(".ICA"), lu::Reference(".IEN"), lu::Texte(254), lu::Texte(254), lu::Texte(150),
    lu::Octet,             lu::Bourrage(2),       lu::Reel,       lu::Reel,       lu::Reel,
    lu::Octet,             lu::Bourrage(3),       lu::Reference(".TLG"), lu::Entier, lu::Bourrage(4)};
bool CreerInfosDiversesRecu(TContexteRequete& r) {
  TInfo a{};
  a.Categorie = r.Reference(0);
  a.Enumere = r.Reference(1);
  a.Titre.Ecrire(r.Texte(2));
  a.Texte2.Ecrire(r.Texte(3));
  a.Texte3.Ecrire(r.Texte(4));
  a.GenreReponse = r.U8(5);
  a.Date = r.Reel(7);
  a.DebutPublication = r.Reel(8);
  a.FinPublication = r.Reel(9);
  a.Indicateur = r.U8(10);
  a.TexteLong = r.Reference(12);
  a.Nombre = r.I32(13);
  return CreerInfosDiverses(a);
}

// A reference given by ident that is none when the ident is 0 or unknown.
template <int16_t Champ, const char* Extension>
bool ModifierReferenceOuAucune(TContexteRequete& r) {
  const uint32_t numero = TContexteRequete::ReferenceDe(Extension, r.U32(0));
  return r.Table().ModifierChamp(Champ, &numero, r.Operation());
}
inline constexpr char ICA[] = ".ICA", IEN[] = ".IEN";

inline constexpr TRequeteChampTable CHAMPS_MODIFIES_INFOS[] = {
    {0x0203, CID::Titre},      {0x0204, CID::Texte2},           {0x0205, CID::Texte3},
    {0x0206, CID::GenreReponse}, {0x0207, CID::Date},           {0x0208, CID::DebutPublication},
    {0x0209, CID::FinPublication}, {0x020A, CID::Indicateur},   {0x020C, CID::Nombre}};
inline constexpr TRequeteTable REQUETES_INFOS[] = {
    {OP_CREER, LU_CREATION_INFOS, CreerInfosDiversesRecu},
    {0x0201, lu::UN_ENTIER, ModifierReferenceOuAucune<CID::Enumere, IEN>, TFormeRequete::Parametre},
    // Accepted for an existing item; nothing is written.
    {0x020B, {}, [](TContexteRequete&) { return true; }, TFormeRequete::Parametre},
    {0x020D, lu::UN_ENTIER, ModifierReferenceOuAucune<CID::Categorie, ICA>, TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, Refuser},
};
inline constexpr TDescriptionTable DESCRIPTION_INFOS = {
    .Extension = ".IID", .Code = 112, .Compteur = 112, .Famille = 0x77, .RequetesChamps = CHAMPS_MODIFIES_INFOS,
    .TailleMemoire = sizeof(TInfo), .Champs = CID::CHAMPS, .Dispositions = DISPOSITIONS_INFOS, .Cles = CLES_INFOS,
    .CreerParDefaut = [] {}, .Requetes = REQUETES_INFOS, .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_INFOS));

// ---------------------------------------------------------------- answers

inline constexpr TPlaceFichier PLACES_REPONSE[] = {
    {CRQ::Ident}, {CRQ::Information}, {CRQ::Eleve},     Bourrage(4),       {CRQ::Date},
    {CRQ::Choix}, Bourrage(1),        {CRQ::TexteLong}, {CRQ::Indicateur}, Bourrage(3)};
inline constexpr TDispositionFichier DISPOSITIONS_REPONSE[] = {{.Taille = 40, .Places = PLACES_REPONSE}};
inline constexpr TCleTable CLES_REPONSE[] = {
    {true, {KORVALE_SEGMENT(TReponse, Information, ComparerCardinaux), KORVALE_SEGMENT(TReponse, Eleve, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TReponse, Information, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TReponse, Eleve, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(TReponse, Eleve, ComparerCardinaux), KORVALE_SEGMENT(TReponse, Information, ComparerCardinaux)}}};
// 0x0100: item, student, date, choices, a filler byte, long text, flag, 3 filler bytes.
inline constexpr TChampRequete LU_CREATION_REPONSE[] = {
    lu::Reference(".IID"), lu::Reference(".ELE"), lu::Reel, lu::Octets(7), lu::Bourrage(1), lu::Reference(".TLG"),
    lu::Octet, lu::Bourrage(3)};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_REPONSE[] = {
    {0x0201, CRQ::Information}, {0x0202, CRQ::Eleve},     {0x0203, CRQ::Date},
    {0x0204, CRQ::Choix},       {0x0205, CRQ::TexteLong}, {0x0206, CRQ::Indicateur}};
inline constexpr TRequeteTable REQUETES_REPONSE[] = {
    {OP_CREER, LU_CREATION_REPONSE,
     [](TContexteRequete& r) {
       uint8_t choix[7];
       std::memcpy(choix, r.Octets(3), 7);
       return CreerReponseQuestionnaire(r.Reference(0), r.Reference(1), choix, r.U8(6), r.Reference(5), r.Reel(2));
     }},
};
inline constexpr TDescriptionTable DESCRIPTION_REPONSE = {
    .Extension = ".IRQ", .Code = 114, .Compteur = 114, .Famille = 0x76, .RequetesChamps = CHAMPS_MODIFIES_REPONSE,
    .TailleMemoire = sizeof(TReponse), .Champs = CRQ::CHAMPS, .Dispositions = DISPOSITIONS_REPONSE,
    .Cles = CLES_REPONSE, .CreerParDefaut = [] {}, .Requetes = REQUETES_REPONSE,
    .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_REPONSE));

// ---------------------------------------------------------------- answer lists

inline constexpr TPlaceFichier PLACES_ENUMERE[] = {{CIE::Ident}, {CIE::Libelle}, {CIE::Indicateur}, Bourrage(2)};
inline constexpr TDispositionFichier DISPOSITIONS_ENUMERE[] = {{.Taille = 28, .Places = PLACES_ENUMERE}};
inline constexpr TCleTable CLES_ENUMERE[] = {
    {true, {KORVALE_SEGMENT(TArticleInternetEnumere, Libelle, ComparerChainesSansCasse)}}};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_ENUMERE[] = {{0x0201, CIE::Libelle}, {0x0202, CIE::Indicateur}};
inline constexpr TRequeteTable REQUETES_ENUMERE[] = {{OP_SUPPRIMER_LISTE, {}, Refuser}};
inline constexpr TDescriptionTable DESCRIPTION_ENUMERE = {
    .Extension = ".IEN", .Code = 111, .Compteur = 111, .Famille = 0x74, .RequetesChamps = CHAMPS_MODIFIES_ENUMERE,
    .TailleMemoire = sizeof(TArticleInternetEnumere), .Champs = CIE::CHAMPS, .Dispositions = DISPOSITIONS_ENUMERE,
    .Cles = CLES_ENUMERE, .CreerParDefaut = [] {}, .Requetes = REQUETES_ENUMERE,
    .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_ENUMERE));

// ---------------------------------------------------------------- possible answers

inline constexpr TPlaceFichier PLACES_LISTE_REPONSE[] = {{CLR::Ident}, {CLR::Enumere}, {CLR::Rang}, {CLR::Libelle},
                                                         Bourrage(1)};
inline constexpr TDispositionFichier DISPOSITIONS_LISTE_REPONSE[] = {{.Taille = 44, .Places = PLACES_LISTE_REPONSE}};
inline constexpr TCleTable CLES_LISTE_REPONSE[] = {
    {false,
     {KORVALE_SEGMENT(TArticleInternetListeReponse, Enumere, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleInternetListeReponse, Rang, ComparerCardinaux)}},
    {true,
     {KORVALE_SEGMENT(TArticleInternetListeReponse, Enumere, ComparerCardinaux),
      KORVALE_SEGMENT(TArticleInternetListeReponse, Libelle, ComparerChainesSansCasse)}}};
// 0x0100: the list, the rank, the text, a filler byte.
inline constexpr TChampRequete LU_CREATION_LISTE_REPONSE[] = {lu::Reference(".IEN"), lu::Entier, lu::Texte(30),
                                                              lu::Bourrage(1)};
inline constexpr TRequeteChampTable CHAMPS_MODIFIES_LISTE_REPONSE[] = {
    {0x0201, CLR::Enumere}, {0x0202, CLR::Rang}, {0x0203, CLR::Libelle}};
inline constexpr TRequeteTable REQUETES_LISTE_REPONSE[] = {
    {OP_CREER, LU_CREATION_LISTE_REPONSE,
     [](TContexteRequete& r) { return CreerInternetListeReponse(r.Reference(0), r.I32(1), r.Texte(2)); }},
    {OP_SUPPRIMER_LISTE, {}, Refuser},
};
inline constexpr TDescriptionTable DESCRIPTION_LISTE_REPONSE = {
    .Extension = ".ILR", .Code = 113, .Compteur = 113, .Famille = 0x75, .RequetesChamps = CHAMPS_MODIFIES_LISTE_REPONSE,
    .TailleMemoire = sizeof(TArticleInternetListeReponse), .Champs = CLR::CHAMPS,
    .Dispositions = DISPOSITIONS_LISTE_REPONSE, .Cles = CLES_LISTE_REPONSE, .CreerParDefaut = [] {},
    .Requetes = REQUETES_LISTE_REPONSE, .FichierProfesseur = TFichierProfesseur::Passes};
static_assert(EstDescriptionValide(DESCRIPTION_LISTE_REPONSE));

// ---------------------------------------------------------------- cascades

std::vector<uint32_t> ReponsesPar(int32_t cle, uint32_t TReponse::*champ, uint32_t valeur) {
  return valeur != 0 ? NumerosParChamp(TableReponseQuestionnaire(), cle, champ, valeur) : std::vector<uint32_t>{};
}

bool ParcourirReponses(int32_t cle, uint32_t TReponse::*champ, uint32_t valeur, const std::function<bool()>& traitement) {
  TTableDomaine& t = TableReponseQuestionnaire();
  TTableDomaine::TPosition position(t);
  return t.ParcourirNumeros(ReponsesPar(cle, champ, valeur), traitement);
}

// An item's publications (with the answers they concern), its long text, then its answers.
void SupprimerDependancesInfosDiverses() {
  const TInfo a = ArticleDe<TInfo>(TableInfosDiverses());
  const uint32_t numero = TableInfosDiverses().NumeroCourant();
  SupprimerRelationsClasseInfosDiverses(RelationsClasseDeInfosDiverses(numero));
  SupprimerRelationsGroupeInfosDiverses(RelationsGroupeDeInfosDiverses(numero));
  if (a.TexteLong != 0) SupprimerTexteLong(a.TexteLong);
  ParcourirReponses(CLE_REPONSE_INFORMATION, &TReponse::Information, numero, SupprimerReponseQuestionnaireCourante);
}

}  // namespace

void InitialiserInfosDiverses() {
  EnregistrerTableDomaine(DESCRIPTION_ENUMERE);
  EnregistrerTableDomaine(DESCRIPTION_INFOS);
  TableInfosDiverses().DefinirCascadeSuppression(SupprimerDependancesInfosDiverses);
  EnregistrerTableDomaine(DESCRIPTION_LISTE_REPONSE);
  TTableDomaine& reponses = EnregistrerTableDomaine(DESCRIPTION_REPONSE);
  reponses.DefinirCascadeSuppression([] {
    const uint32_t texte = ArticleDe<TReponse>(TableReponseQuestionnaire()).TexteLong;
    if (texte != 0) SupprimerTexteLong(texte);
  });
  ServicesEleve().DonneesEleveSupprimees.Enregistrer("KorInfosDiverses", [](uint32_t eleve, bool historique) {
    if (!historique) ParcourirReponses(CLE_REPONSE_ELEVE, &TReponse::Eleve, eleve, SupprimerReponseQuestionnaireCourante);
  });
}

KORVALE_DEFINIR_ALIAS(ALIAS_INFOS_DIVERSES, TableInfosDiverses, DESCRIPTION_INFOS, CID)
KORVALE_DEFINIR_ALIAS(ALIAS_REPONSE_QUESTIONNAIRE, TableReponseQuestionnaire, DESCRIPTION_REPONSE, CRQ)
KORVALE_DEFINIR_ALIAS(ALIAS_INTERNET_ENUMERE, TableInternetEnumere, DESCRIPTION_ENUMERE, CIE)
KORVALE_DEFINIR_ALIAS(ALIAS_INTERNET_LISTE_REPONSE, TableInternetListeReponse, DESCRIPTION_LISTE_REPONSE, CLR)

bool CreerInfosDiverses(const TArticleInfosDiverses& modele) {
  TInfo a = modele;
  a.Position = 0;
  a.Ident = 0;
  return TableInfosDiverses().Creer(OctetsArticle(a));
}

bool CreerReponseQuestionnaire(uint32_t information, uint32_t eleve, const uint8_t (&choix)[7], uint8_t indicateur,
                               uint32_t texteLong, double date) {
  TReponse a{};
  a.Information = information;
  a.Eleve = eleve;
  std::memcpy(a.Choix, choix, 7);
  a.Indicateur = indicateur;
  a.TexteLong = texteLong;
  a.Date = date;
  return TableReponseQuestionnaire().Creer(OctetsArticle(a));
}

bool CreerInternetEnumere(std::string_view libelle, uint8_t indicateur) {
  TArticleInternetEnumere a{};
  a.Libelle.Ecrire(libelle);
  a.Indicateur = indicateur;
  return TableInternetEnumere().Creer(OctetsArticle(a));
}

bool CreerInternetListeReponse(uint32_t enumere, int32_t rang, std::string_view libelle) {
  TArticleInternetListeReponse a{};
  a.Enumere = enumere;
  a.Rang = rang;
  a.Libelle.Ecrire(libelle);
  return TableInternetListeReponse().Creer(OctetsArticle(a));
}

uint32_t DonnerReferenceInfosDiverses(uint32_t ident) {
  TTableDomaine& t = TableInfosDiverses();
  return ident != 0 && t.RechercherParIdent(ident) ? t.NumeroCourant() : 0;
}

bool RechercherReponseQuestionnaire(uint32_t information, uint32_t eleve) {
  TReponse modele{};
  modele.Information = information;
  modele.Eleve = eleve;
  return TableReponseQuestionnaire().Rechercher(CLE_REPONSE_PAIRE, OctetsArticle(modele));
}

bool ParcourirReponsesDeInfosDiverses(const std::function<bool()>& traitement) {
  return ParcourirReponses(CLE_REPONSE_INFORMATION, &TReponse::Information, TableInfosDiverses().NumeroCourant(),
                           traitement);
}

bool ParcourirReponsesDeEleve(const std::function<bool()>& traitement) {
  return ParcourirReponses(CLE_REPONSE_ELEVE, &TReponse::Eleve, TableEleve().NumeroCourant(), traitement);
}

bool ModifierChoixReponseQuestionnaireCourante(const uint8_t (&choix)[7]) {
  return TableReponseQuestionnaire().ModifierChamp(CRQ::Choix, choix, 0x0204);
}

}  // namespace korvale

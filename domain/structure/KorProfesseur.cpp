#include "domain/structure/KorProfesseur.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorInfosProfesseur.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/OrdreDBReseau.h"
#include "netbase/files/FusionFichier.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "users/BaseUtilisateurs.h"
#include "users/Codage.h"
#include "users/DroitsSession.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {

#define CHAMPS_PROFESSEUR(X)                                                                               \
  X(Ident, champ::Valeur)                                                                                  \
  X(Marque, champ::Valeur)                                                                                 \
  X(Nom, champ::Texte)                                                                                     \
  X(Prenom, champ::Texte) X(Civilite, champ::Reference(".CIV").Effacer()) X(NumeroFichierEnseignant, champ::Valeur)  \
      X(MotDePasse, champ::Code) X(MotDePassePersonnalise, champ::Valeur) X(Historique, champ::Valeur)     \
          X(AutorisationProfesseur, champ::Reference(".AUP").Effacer()) X(InfosProfesseur, champ::Reference(".IFP").Effacer()) \
              X(Discipline, champ::Reference(".DSP").Effacer())
KORVALE_CHAMPS_TABLE(ChampProfesseur, TArticleProfesseur, CHAMPS_PROFESSEUR)
#undef CHAMPS_PROFESSEUR

namespace {
namespace CP = ChampProfesseur;

// Table files: the mark is not stored. Before 9.0.0 a sub-family ident follows the ident (read
// by the load hook) and there is no discipline.
inline constexpr TPlaceFichier PLACES_PROFESSEUR_AVANT_9[] = {{CP::Ident},
                                                              Bourrage(4),
                                                              {CP::AutorisationProfesseur},
                                                              {CP::Nom},
                                                              {CP::Prenom},
                                                              {CP::Civilite},
                                                              {CP::NumeroFichierEnseignant},
                                                              {CP::MotDePasse},
                                                              {CP::MotDePassePersonnalise},
                                                              {CP::Historique},
                                                              Bourrage(2),
                                                              {CP::InfosProfesseur}};
inline constexpr TPlaceFichier PLACES_PROFESSEUR[] = {{CP::Ident},
                                                      {CP::AutorisationProfesseur},
                                                      {CP::Nom},
                                                      {CP::Prenom},
                                                      {CP::Civilite},
                                                      {CP::NumeroFichierEnseignant},
                                                      {CP::MotDePasse},
                                                      {CP::MotDePassePersonnalise},
                                                      {CP::Historique},
                                                      Bourrage(2),
                                                      {CP::InfosProfesseur},
                                                      {CP::Discipline}};
// Mono-files: the mark is stored, the discipline is not; before 9.0.0.0 no information record
// and no personalised flag.
inline constexpr TPlaceFichier PLACES_MONO_PROFESSEUR_AVANT_9[] = {
    {CP::Ident}, Bourrage(4),    {CP::AutorisationProfesseur},  {CP::Marque},     {CP::Nom},   {CP::Prenom},
    Bourrage(3), {CP::Civilite}, {CP::NumeroFichierEnseignant}, {CP::MotDePasse}, Bourrage(1), {CP::Historique},
    Bourrage(6)};
inline constexpr TPlaceFichier PLACES_MONO_PROFESSEUR[] = {{CP::Ident},          {CP::AutorisationProfesseur},
                                                           {CP::Marque},         {CP::Nom},
                                                           {CP::Prenom},         Bourrage(3),
                                                           {CP::Civilite},       {CP::NumeroFichierEnseignant},
                                                           {CP::MotDePasse},     {CP::MotDePassePersonnalise},
                                                           {CP::Historique},     Bourrage(2),
                                                           {CP::InfosProfesseur}};

void RattacherSousFamilleProfesseur(const uint8_t* fichier, const uint8_t* memoire);

inline constexpr TDispositionFichier DISPOSITIONS_PROFESSEUR[] = {
    {.Avant = {9, 0, 0, 0},
     .Taille = TAILLE_FICHIER_PROFESSEUR,
     .Places = PLACES_PROFESSEUR_AVANT_9,
     .ApresLecture = RattacherSousFamilleProfesseur},
    {.Taille = TAILLE_FICHIER_PROFESSEUR, .Places = PLACES_PROFESSEUR}};
inline constexpr TDispositionFichier DISPOSITIONS_MONO_PROFESSEUR[] = {
    {.Avant = {9, 0, 0, 0}, .Taille = 96, .Places = PLACES_MONO_PROFESSEUR_AVANT_9},
    {.Taille = TAILLE_FICHIER_PROFESSEUR, .Places = PLACES_MONO_PROFESSEUR}};

inline constexpr TCleTable CLES_PROFESSEUR[] = {
    {true,
     {KORVALE_SEGMENT(TArticleProfesseur, Nom, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TArticleProfesseur, Prenom, ComparerChainesSansCasse)}},
    {false,
     {KORVALE_SEGMENT(TArticleProfesseur, Marque, ComparerOctetsDecroissant),
      KORVALE_SEGMENT(TArticleProfesseur, Nom, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TArticleProfesseur, Prenom, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(TArticleProfesseur, Nom, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(TArticleProfesseur, Historique, ComparerOctetsDecroissant)}},
    {false, {KORVALE_SEGMENT(TArticleProfesseur, Position, ComparerEntiers)}},
    {false,
     {KORVALE_SEGMENT(TArticleProfesseur, Historique, ComparerOctets),
      KORVALE_SEGMENT(TArticleProfesseur, Nom, ComparerChainesSansCasse),
      KORVALE_SEGMENT(TArticleProfesseur, Prenom, ComparerChainesSansCasse)}},
    {false, {KORVALE_SEGMENT(TArticleProfesseur, InfosProfesseur, ComparerCardinaux)}}};

inline constexpr TRequeteChampTable CHAMPS_MODIFIES_PROFESSEUR[] = {
    {0x0201, CP::Nom}, {0x0202, CP::Prenom}, {0x0207, CP::Civilite}, {0x020B, CP::NumeroFichierEnseignant}};

// ---- Requests ---- (EstGestionProfesseursAutorisee: the session may manage the teachers)
inline constexpr TChampRequete LU_CREATION_PROFESSEUR[] = {lu::Texte(30), lu::Texte(16)};  // name, first name
inline constexpr TChampRequete LU_MOT_DE_PASSE_PROFESSEUR[] = {lu::Codee(16), lu::Octet};  // coded password, personalised
inline constexpr TChampRequete LU_MOT_DE_PASSE_LISTE_PROFESSEUR[] = {lu::Codee(16), lu::Entier, lu::Octet};  // coded, length, generate
inline constexpr TChampRequete LU_TEXTE_13_PROFESSEUR[] = {lu::TexteTermine(13)};
inline constexpr TChampRequete LU_4_PROFESSEUR[] = {lu::Bourrage(4)};
inline constexpr TChampRequete LU_PROFIL_PROFESSEUR[] = {lu::Reference(".AUP")};

bool ModifierArticleProfesseurRecu(TContexteRequete& r) {
  TArticleProfesseur a{};
  r.Table().VersMemoire(r.Table().DispositionCourante(), r.Octets(0), reinterpret_cast<uint8_t*>(&a), CM_Creation);
  return ModifierArticleProfesseurDeNumero(r.Parametre(), a, true);
}
// A teacher's own session changes its own password only.
bool ModifierMotDePasseRecu(TContexteRequete& r) {
  return (EstGestionProfesseursAutorisee() || EstProfesseurDeLaSession(r.Table().NumeroCourant())) &&
         ModifierMotDePasseArticleProfesseur(r.Texte(0), r.U8(1) != 0);
}

inline constexpr TRequeteTable REQUETES_PROFESSEUR[] = {
    {0x0100, LU_CREATION_PROFESSEUR, [](TContexteRequete& r) { return CreerProfesseur(r.Texte(0), r.Texte(1)); }},
    {0x0200, lu::UN_ARTICLE, ModifierArticleProfesseurRecu, TFormeRequete::Table, EstGestionProfesseursAutorisee},
    {0x0203, LU_MOT_DE_PASSE_PROFESSEUR, ModifierMotDePasseRecu, TFormeRequete::Parametre},
    {0x0204, {}, [](TContexteRequete& r) { return ReinitialiserMotsDePasseArticleProfesseurs(r.Liste()), true; },
     TFormeRequete::Liste, EstGestionProfesseursAutorisee},
    {0x0205, LU_TEXTE_13_PROFESSEUR,
     [](TContexteRequete& r) {
       return AffecterMotDePasseArticleProfesseurs(r.Liste(), r.Texte(0)), true;
     },
     TFormeRequete::Liste, EstGestionProfesseursAutorisee},
    {0x0206, LU_4_PROFESSEUR, [](TContexteRequete& r) { return GenererMotsDePasseArticleProfesseurs(r.Liste()), true; },
     TFormeRequete::Liste, EstGestionProfesseursAutorisee},
    {0x0208, {},
     [](TContexteRequete& r) {
       return ModifierCiviliteProfesseurs(r.Liste(), TContexteRequete::ReferenceDe(".CIV", r.Parametre())), true;
     },
     TFormeRequete::Liste},
    {0x020C, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierHistoriqueProfesseur(r.U8(0)); },
     TFormeRequete::Parametre},
    // The profile is named by its ident, as every reference of a request; one that names nothing is refused.
    {0x020D, LU_PROFIL_PROFESSEUR,
     [](TContexteRequete& r) {
       return (r.Ident(0) == 0 || r.Reference(0) != 0) && ModifierAutorisationDuProfesseur(r.Reference(0));
     },
     TFormeRequete::Parametre, EstGestionProfesseursAutorisee},
    {0x020E, {},
     [](TContexteRequete& r) {
       return ModifierAutorisationProfesseurs(r.Liste(), TContexteRequete::ReferenceDe(".AUP", r.Parametre())), true;
     },
     TFormeRequete::Liste, EstGestionProfesseursAutorisee},
    {0x020F, {}, RoutineFaite<ArchiverProfesseur>, TFormeRequete::Parametre},
    {0x0210, {}, [](TContexteRequete& r) { return GenererIdentifiantsProfesseurs(r.Liste(), r.Parametre()), true; },
     TFormeRequete::Liste, EstGestionProfesseursAutorisee},
    {0x0211, LU_MOT_DE_PASSE_LISTE_PROFESSEUR,
     [](TContexteRequete& r) {
       AffecterMotsDePasseProfesseurs(r.Liste(), r.Texte(0), r.U8(2) != 0,
                                      std::clamp(r.I32(1), 1, 16));
       return true;
     },
     TFormeRequete::Liste, EstGestionProfesseursAutorisee},
    {0x0212, {}, [](TContexteRequete& r) { return GenererIdentifiantsENTProfesseurs(r.Liste()), true; },
     TFormeRequete::Liste, EstGestionProfesseursAutorisee},
    {0x0213, {}, [](TContexteRequete& r) { return DonnerProfesseursSansPhoto(r.Liste()), true; }},
    {0x0300, {}, RoutineFaite<SupprimerProfesseur>, TFormeRequete::Parametre},
    {0x0301, {}, RoutineFaite<SupprimerTousLesProfesseurs>},
    {0x0302, {}, [](TContexteRequete& r) { return SupprimerOuArchiverProfesseurs(r.Liste()), true; },
     TFormeRequete::Liste},
};

void InitialiserOctetsProfesseur(uint8_t* article) {
  auto& a = *reinterpret_cast<TArticleProfesseur*>(article);
  a.Marque = 1;
  a.AutorisationProfesseur = 1;  // the default rights profile
  a.MotDePasse.Ecrire(TMotDePasse::CoderTexte(TCustomCodage::DonnerMotDePasseParDefaut()));
}

void CreerProfesseursParDefautDansBrackets();

}  // namespace

inline constexpr TDescriptionTable DESCRIPTION_PROFESSEUR = {.Extension = ".PRO",
                                                             .Code = 13,
                                                             .Compteur = 10,
                                                             .Famille = 0x12,
                                                             .RequetesChamps = CHAMPS_MODIFIES_PROFESSEUR,
                                                             .TailleMemoire = sizeof(TArticleProfesseur),
                                                             .Champs = CP::CHAMPS,
                                                             .Dispositions = DISPOSITIONS_PROFESSEUR,
                                                             .Cles = CLES_PROFESSEUR,
                                                             .ClePosition = 6,
                                                             .Initialiser = InitialiserOctetsProfesseur,
                                                             .CreerParDefaut = CreerProfesseursParDefautDansBrackets,
                                                             .DispositionsMonoFichier = DISPOSITIONS_MONO_PROFESSEUR,
                                                             .ApresChargement = VerifierProfesseursApresChargement,
                                                             .LireChampsCodes = EstGestionProfesseursAutorisee,
                                                             .Requetes = REQUETES_PROFESSEUR};
static_assert(EstDescriptionValide(DESCRIPTION_PROFESSEUR));

namespace {

std::string MotDePasseAleatoireCode(int32_t longueur = 6) {
  return TMotDePasse::CoderTexte(TCustomCodage::GenererCodeAleatoire(longueur, true, true, false));
}

// The coded password of the users base's supervisor, empty without one (its table's position kept).
std::string MotDePasseSuperviseurCode() {
  PXi utilisateurs = DonnerTablesUtilisateurs().Utilisateurs;
  if (utilisateurs == nullptr) return {};
  TGardePositionXi position(utilisateurs);
  if (!RechercherUtilisateurParCodeBase(std::string(CodeSuperviseur))) return {};
  return TCustomCodage::LireChaineCodee(DonnerUtilisateurCourant().MotDePasse, 15);
}

void CreerProfesseursParDefautDansBrackets() {
  if (!CreerProfesseur("", "")) return;
  ModifierMotDePasseArticleProfesseur(MotDePasseSuperviseurCode(), false);
}

void RattacherSousFamilleProfesseur(const uint8_t* fichier, const uint8_t* memoire) {
  // Unchecked read: file and memory records of this layout, whole.
  int32_t sousFamille = static_cast<int32_t>(octets_le::LireU32(fichier + 4));
  if (sousFamille == 0 || !CrochetsProfesseur().RattacherSousFamille) return;
  if (ExistentCorrespondances() && !TraduireIdentFichier(sousFamille, 2)) return;
  if (sousFamille == 0) return;
  const uint32_t professeur = TableProfesseur().DonnerReference(octets_le::LireU32(memoire + 4));
  CrochetsProfesseur().RattacherSousFamille(static_cast<uint32_t>(sousFamille), professeur);
}

// Runs `action` on the current teacher's information record, that table's position kept;
// false when the teacher has none.
template <class Action>
bool SurInfosDuProfesseurCourant(Action action) {
  if (!ProfesseurCourantExiste()) return false;
  const uint32_t infos = ProfesseurCourant().InfosProfesseur;
  TTableDomaine& ti = TableInfosProfesseur();
  if (infos == 0 || !ti.Existe(infos)) return false;
  TTableDomaine::TPosition position(ti);
  LireArticleXi(ti.Xi(), infos);
  return action();
}

std::string CodeLoginClair(std::string_view identifiant) {
  return TLogin::CoderTexte(TMethodesChaine::EnMajuscules(TMethodesChaine::Rogner(identifiant)));
}

// Gives the current teacher an information record (a login from its name, the record's own
// password kept when it is a real one).
void CreerInfosProfesseurManquant() {
  TArticleProfesseur& p = ProfesseurCourant();
  std::string mdp = p.MotDePasse.Lire();
  const std::string clair = p.MotDePasse.EstVide() ? std::string() : TMotDePasse::DecoderTexte(mdp);
  uint8_t personnalise = 1;
  if (clair.size() < 6 || clair == TCustomCodage::DonnerMotDePasseParDefaut()) {
    mdp = MotDePasseAleatoireCode();
    personnalise = 0;
  }
  const std::string login = GenererIdentifiantNomProfesseur();
  if (p.InfosProfesseur != 0 && TableInfosProfesseur().Existe(p.InfosProfesseur)) {
    EnregistrerIdentifiantCodeProfesseur(login);
    EnregistrerMotDePasseCodeProfesseur(mdp, personnalise);
    return;
  }
  TArticleInfosProfesseur infos;
  InitialiserArticleInfosProfesseur(infos);
  infos.Identifiant.Ecrire(login);
  infos.MotDePasse.Ecrire(mdp);
  infos.MotDePassePersonnalise = personnalise;
  if (!CreerInfosProfesseur(infos)) return;
  TArticleProfesseur modifie = ProfesseurCourant();
  modifie.InfosProfesseur = TableInfosProfesseur().NumeroCourant();
  ModifierArticleProfesseur(modifie, false);
}

}  // namespace

// ---------------------------------------------------------------- the table

KORVALE_DEFINIR_ALIAS(ALIAS_PROFESSEUR, TableProfesseur, DESCRIPTION_PROFESSEUR, CP)

void InitialiserArticleProfesseur(TArticleProfesseur& article) {
  TableProfesseur().InitialiserArticle(reinterpret_cast<uint8_t*>(&article));
}
bool EstProfesseurVide(const TArticleProfesseur& a) { return a.Nom.EstVide() && a.Prenom.EstVide(); }

bool EstInfosProfesseurReferencee(uint32_t reference) {
  if (reference == 0) return false;
  TArticleProfesseur modele{};
  modele.InfosProfesseur = reference;
  return TableProfesseur().Rechercher(8, OctetsArticle(modele));
}

bool EstGestionProfesseursAutorisee() { return !EstModeProfesseur() && AvecDroitModifFicheProfesseur(); }

bool EstProfesseurDeLaSession(uint32_t professeur) {
  return AvecFicheProfesseur() && professeur != 0 && professeur == DonnerProfesseurConnecte();
}

bool EstInfosProfesseurDeLaSession(uint32_t infos) {
  if (!AvecFicheProfesseur() || infos == 0) return false;
  TTableDomaine& t = TableProfesseur();
  TArticleProfesseur p{};
  return t.Xi() != nullptr && CopierArticleXi(t.Xi(), DonnerProfesseurConnecte(), &p) && p.InfosProfesseur == infos;
}

// ---------------------------------------------------------------- creation and rewrite

bool CreerProfesseur(std::string_view nom, std::string_view prenom) {
  TTableDomaine& t = TableProfesseur();
  if (t.Xi() == nullptr) return false;
  TArticleProfesseur a;
  InitialiserArticleProfesseur(a);
  a.Nom.Ecrire(nom);
  a.Prenom.Ecrire(prenom);
  const uint32_t code = t.CodeRequete(OP_CREER);
  bool succes = false;
  {
    // The engine's creation runs nested, so only this routine answers the request.
    TTraitementEnCours traitement(code);
    TModificationBase modification;
    succes = t.Creer(OctetsArticle(a));
    if (!succes && t.Rechercher(2, OctetsArticle(a)) && ProfesseurCourant().Historique != 0) {
      // An archived namesake comes back; an information record it still holds goes first.
      succes = ModifierHistoriqueProfesseur(0);
      if (succes && ProfesseurCourant().InfosProfesseur != 0) {
        SupprimerInfosProfesseurDeReference(ProfesseurCourant().InfosProfesseur);
        TArticleProfesseur sans = ProfesseurCourant();
        sans.InfosProfesseur = 0;
        ModifierArticleProfesseur(sans, false);
      }
    }
    if (succes) {
      CrochetsProfesseur().ReconstruireDemandeursPunitions.Executer();
      const std::string login = GenererIdentifiantNomProfesseur();
      TTableDomaine::TPosition positionInfos(TableInfosProfesseur());
      if (CreerInfosProfesseurNouveauProfesseur("", login, MotDePasseAleatoireCode(), 0)) {
        TArticleProfesseur modifie = ProfesseurCourant();
        modifie.InfosProfesseur = TableInfosProfesseur().NumeroCourant();
        ModifierArticleProfesseur(modifie, false);
      }
      SignalerBaseModifiee();
    }
    uint8_t ident[4];
    octets_le::EcrireU32(ident, t.IdentCourant());
    EnvoyerReponseRequete(code, succes ? 1 : 0, 4, ident, false);
  }
  return succes;
}

bool ModifierArticleProfesseur(const TArticleProfesseur& article, bool remplacerDoublon) {
  TTableDomaine& t = TableProfesseur();
  TTraitementEnCours traitement(t.CodeRequete(OP_MODIFIER_ARTICLE));
  if (t.ModifierArticle(OctetsArticle(article))) return true;
  return remplacerDoublon && ProfesseurCourantExiste() && RemplacerDoublonProfesseur(article);
}

bool RemplacerDoublonProfesseur(const TArticleProfesseur& article) {
  TTableDomaine& t = TableProfesseur();
  const uint32_t note = t.NumeroCourant();
  const bool trouve = t.Rechercher(2, OctetsArticle(article));
  const uint32_t archive = t.NumeroCourant();
  if (!trouve || archive == note || ProfesseurCourant().Historique == 0) {
    LireArticleXi(t.Xi(), note);
    return false;
  }
  CrochetsProfesseur().DeplacerHistorique.Executer(archive, note);
  SupprimerProfesseur();
  LireArticleXi(t.Xi(), note);
  return ModifierArticleProfesseur(article, false);
}

// ---------------------------------------------------------------- fields

bool ModifierMotDePasseArticleProfesseur(const std::string& motDePasseCode, bool personnalise) {
  TTableDomaine& t = TableProfesseur();
  TTraitementEnCours traitement(t.CodeRequete(0x0203));
  if (!ProfesseurCourantExiste()) return false;
  if (TCustomCodage::ComparerChainesCodees(motDePasseCode, ProfesseurCourant().MotDePasse.Lire()) == 0) return true;
  ProfesseurCourant().MotDePassePersonnalise = personnalise ? 1 : 0;  // written with the password
  return t.ModifierTexte(CP::MotDePasse, motDePasseCode, 0x0203);
}

bool ModifierMotDePasseArticleProfesseurDeReference(uint32_t professeur, const std::string& motDePasseCode) {
  return TableProfesseur().SurReference(
      professeur, [&] { return ModifierMotDePasseArticleProfesseur(motDePasseCode, AvecFicheProfesseur()); });
}

bool ModifierCiviliteProfesseur(uint32_t civilite) {
  return ExisteDansTableDomaine(".CIV", civilite) && TableProfesseur().ModifierChamp(CP::Civilite, &civilite, 0x0207);
}

bool ModifierHistoriqueProfesseur(uint8_t valeur) {
  if (!ProfesseurCourantExiste()) return false;
  ProfesseurCourant().Marque = valeur != 0 ? 0 : 1;  // written with the flag
  return TableProfesseur().ModifierChamp(CP::Historique, &valeur, 0x020C);
}

bool ModifierAutorisationDuProfesseur(uint32_t autorisation) {
  return ExisteDansTableDomaine(".AUP", autorisation) &&
         TableProfesseur().ModifierChamp(CP::AutorisationProfesseur, &autorisation, 0x020D);
}

bool ModifierMarqueProfesseur(uint8_t valeur) {
  if (!ProfesseurCourantExiste()) return false;
  ProfesseurCourant().Marque = valeur;
  return TableProfesseur().EcrireEnMemoire();
}

bool ModifierDisciplineProfesseur(uint32_t discipline) {
  const auto& crochet = CrochetsProfesseur().ModifierDiscipline;
  return ProfesseurCourantExiste() && crochet && crochet(TableProfesseur().NumeroCourant(), discipline);
}

// ---------------------------------------------------------------- list forms

void ReinitialiserMotsDePasseArticleProfesseurs(TListeNumeros& liste) {
  TableProfesseur().TraiterListe(liste, 0x0204, [] {
    ModifierMotDePasseArticleProfesseur(TMotDePasse::CoderTexte(TCustomCodage::DonnerMotDePasseParDefaut()), false);
    return true;
  });
}

void AffecterMotDePasseArticleProfesseurs(TListeNumeros& liste, std::string_view motDePasse) {
  const std::string clair(motDePasse);
  TableProfesseur().TraiterListe(liste, 0x0205, [&clair] {
    ModifierMotDePasseArticleProfesseur(TMotDePasse::CoderTexte(clair), false);
    return true;
  });
}

void GenererMotsDePasseArticleProfesseurs(TListeNumeros& liste) {
  TableProfesseur().TraiterListe(liste, 0x0206, [] {
    ModifierMotDePasseArticleProfesseur(MotDePasseAleatoireCode(), false);
    return true;
  });
}

void ModifierCiviliteProfesseurs(TListeNumeros& liste, uint32_t civilite) {
  if (!ExisteDansTableDomaine(".CIV", civilite)) return;
  TableProfesseur().TraiterListe(liste, 0x0208, [civilite] { return ModifierCiviliteProfesseur(civilite); });
}

void ModifierAutorisationProfesseurs(TListeNumeros& liste, uint32_t autorisation) {
  if (!ExisteDansTableDomaine(".AUP", autorisation)) return;
  TableProfesseur().TraiterListe(liste, 0x020E,
                                 [autorisation] { return ModifierAutorisationDuProfesseur(autorisation); });
}

void GenererIdentifiantsProfesseurs(TListeNumeros& liste, uint32_t mode) {
  TableProfesseur().TraiterListe(liste, 0x0210, [mode] {
    if (mode <= 2)
      EnregistrerIdentifiantCodeProfesseur(mode == 0   ? GenererIdentifiantNomProfesseur()
                                           : mode == 1 ? GenererIdentifiantInitialesProfesseur()
                                                       : GenererIdentifiantAleatoireProfesseur());
    return true;
  });
}

void AffecterMotsDePasseProfesseurs(TListeNumeros& liste, const std::string& motDePasseCode, bool generer,
                                    int32_t longueur) {
  TTableDomaine::TPosition positionInfos(TableInfosProfesseur());
  TableProfesseur().TraiterListe(liste, 0x0211, [&] {
    EnregistrerMotDePasseCodeProfesseur(generer ? MotDePasseAleatoireCode(longueur) : motDePasseCode, 0);
    return true;
  });
}

void GenererIdentifiantsENTProfesseurs(TListeNumeros& liste) {
  TableProfesseur().TraiterListe(liste, 0x0212, [] {
    EnregistrerIdentifiantENTCodeProfesseur(GenererIdentifiantENTProfesseur());
    return true;
  });
}

void ModifierNumerosFichierEnseignantProfesseurs(const TListeNumeros& liste, uint32_t numero) {
  for (uint32_t i = 1; i <= liste.nombre; ++i)
    TableProfesseur().ModifierChampDeReference(DonnerElementListeNumeros(liste, i), CP::NumeroFichierEnseignant,
                                               &numero, 0x020B);
}

// ---------------------------------------------------------------- archiving and deletion

bool ArchiverProfesseur() {
  TTableDomaine& t = TableProfesseur();
  if (!ProfesseurCourantExiste() || EstProfesseurVide(ProfesseurCourant())) return false;
  TTraitementEnCours traitement(t.CodeRequete(0x020F));
  TModificationBase modification;
  const uint32_t numero = t.NumeroCourant();
  const TCrochetsProfesseur& c = CrochetsProfesseur();
  c.SupprimerServices.Executer(numero);
  c.RetirerProfesseurPrincipal.Executer(numero);
  LibererReferencesDans(".PRO", numero, ".BAP");  // its teacher's-file follow-ups, by their rule
  if (!LireArticleXi(t.Xi(), numero)) return false;
  const uint8_t archive = 1;
  return t.ModifierChamp(CP::Historique, &archive, 0x020F);
}

bool SupprimerProfesseur() {
  TTableDomaine& t = TableProfesseur();
  if (!ProfesseurCourantExiste() || EstProfesseurVide(ProfesseurCourant())) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_SUPPRIMER));
  TModificationBase modification;
  const uint32_t numero = t.NumeroCourant();
  const uint32_t ident = t.IdentCourant();
  if (const uint32_t infos = ProfesseurCourant().InfosProfesseur) SupprimerInfosProfesseurDeReference(infos);
  const TCrochetsProfesseur& c = CrochetsProfesseur();
  // In the order of the steps; the records whose field's rule says it all go at their step by
  // that rule (the follow-ups, the course relations, the agenda links), the others (its
  // absences) as the record goes.
  c.SupprimerServices.Executer(numero);
  c.RetirerProfesseurPrincipal.Executer(numero);
  for (const char* dependants : {".BAP", ".RCP"}) LibererReferencesDans(".PRO", numero, dependants);
  c.SupprimerCorrespondancesImport.Executer(ident);
  c.SupprimerEnvois.Executer(numero);
  c.SupprimerSMS.Executer(numero);
  c.RetirerDesPunitions.Executer(numero);
  LibererReferencesDans(".PRO", numero, ".IEP");
  c.SupprimerRelationsFamille.Executer(numero);
  c.SupprimerCompetencesSaisies.Executer(numero);
  LibererReferencesDans(".PRO", numero, ".SIM");
  if (LireArticleXi(t.Xi(), numero)) t.Supprimer();
  c.ReconstruireDemandeursPunitions.Executer();
  return false;
}

void SupprimerTousLesProfesseurs() {
  TTableDomaine& t = TableProfesseur();
  TTraitementEnCours traitement(t.CodeRequete(OP_SUPPRIMER_LISTE));
  TModificationBase modification;
  t.Parcourir(SupprimerProfesseur);
}

void SupprimerOuArchiverProfesseurs(TListeNumeros& liste) {
  TableProfesseur().TraiterListe(liste, 0x0302, [] {
    const auto& aHistorique = CrochetsProfesseur().AHistorique;
    if (aHistorique && aHistorique(TableProfesseur().NumeroCourant()))
      ArchiverProfesseur();
    else
      SupprimerProfesseur();
    return false;
  });
}

// ---------------------------------------------------------------- the information record

bool EnregistrerIdentifiantCodeProfesseur(const std::string& identifiantCode) {
  return SurInfosDuProfesseurCourant([&] { return ModifierIdentifiantInfosProfesseur(identifiantCode); });
}
bool ModifierIdentifiantProfesseur(std::string_view identifiant) {
  return EnregistrerIdentifiantCodeProfesseur(CodeLoginClair(identifiant));
}
bool EnregistrerMotDePasseCodeProfesseur(const std::string& motDePasseCode, uint8_t personnalise) {
  return SurInfosDuProfesseurCourant([&] { return ModifierMotDePasseInfosProfesseur(motDePasseCode, personnalise); });
}
bool EnregistrerIdentifiantENTCodeProfesseur(const std::string& identifiantCode) {
  return SurInfosDuProfesseurCourant([&] { return ModifierIdentifiantENTInfosProfesseur(identifiantCode); });
}
bool ModifierIdentifiantENTProfesseur(std::string_view identifiant) {
  return EnregistrerIdentifiantENTCodeProfesseur(CodeLoginClair(identifiant));
}
bool ModifierEMailProfesseur(std::string_view email, int32_t numero) {
  return SurInfosDuProfesseurCourant([&] { return ModifierEMailInfosProfesseur(email, numero); });
}
bool ModifierUsageEMailProfesseur(int32_t bit, int32_t numero, uint8_t valeur) {
  return SurInfosDuProfesseurCourant([&] { return ModifierUsageEMailInfosProfesseur(bit, numero, valeur); });
}
bool ModifierAdresseProfesseur(int32_t ligne, std::string_view adresse) {
  return SurInfosDuProfesseurCourant([&] { return ModifierAdresseInfosProfesseur(ligne, adresse); });
}
bool ModifierVilleProfesseur(std::string_view ville) {
  return SurInfosDuProfesseurCourant([&] { return ModifierVilleInfosProfesseur(ville); });
}
bool ModifierCodePostalProfesseur(std::string_view codePostal) {
  return SurInfosDuProfesseurCourant([&] { return ModifierCodePostalInfosProfesseur(codePostal); });
}
bool ModifierTelephoneFixeProfesseur(std::string_view telephone) {
  return SurInfosDuProfesseurCourant([&] { return ModifierTelephoneFixeInfosProfesseur(telephone); });
}
bool ModifierIndicatifPortableProfesseur(std::string_view indicatif) {
  return SurInfosDuProfesseurCourant([&] { return ModifierIndicatifPortableInfosProfesseur(indicatif); });
}
bool ModifierTelephonePortableProfesseur(std::string_view telephone) {
  return SurInfosDuProfesseurCourant([&] { return ModifierTelephonePortableInfosProfesseur(telephone); });
}
bool ModifierSMSAutoriseProfesseur(uint8_t valeur) {
  return SurInfosDuProfesseurCourant([&] { return ModifierEMailParentAutoriseInfosProfesseur(valeur); });
}
bool ModifierNumenProfesseur(std::string_view numen) {
  return SurInfosDuProfesseurCourant([&] { return ModifierNumenInfosProfesseur(numen); });
}
bool ModifierDerniereConnexionProfesseur(double date) {
  return SurInfosDuProfesseurCourant([&] { return ModifierDerniereConnexionInfosProfesseur(date); });
}

// ---------------------------------------------------------------- load

void ReparerInfosProfesseurCourant() {
  if (!ProfesseurCourantExiste()) return;
  TArticleProfesseur& p = ProfesseurCourant();
  if (p.Historique == 0 && (p.InfosProfesseur == 0 || !TableInfosProfesseur().Existe(p.InfosProfesseur))) {
    CreerInfosProfesseurManquant();
  } else if (p.Historique != 0 && p.InfosProfesseur != 0) {
    SupprimerInfosProfesseurDeReference(p.InfosProfesseur);
    TArticleProfesseur sans = ProfesseurCourant();
    sans.InfosProfesseur = 0;
    ModifierArticleProfesseur(sans, false);
  }
}

void VerifierProfesseursApresChargement() {
  TTableDomaine& t = TableProfesseur();
  if (t.Xi() == nullptr || TableInfosProfesseur().Xi() == nullptr) return;
  t.Parcourir([] { return ReparerInfosProfesseurCourant(), false; });
}

void ReinitialiserProfesseurConnecte() {
  ModifierProfesseurConnecte(0);
  CrochetsProfesseur().OptionGraphesResultats.Executer(!EstModeProfesseur());
  ModifierEstProfesseurConnectePrincipal(0);
  ModifierEstProfesseurConnectePrincipalTroisieme(0);
}

// ---------------------------------------------------------------- searches, names and lists

namespace {
std::string MajusculesProfesseur(std::string texte) { return TMethodesChaine::EnMajuscules(std::move(texte)); }
std::string InitialeProfesseur(const std::string& texte) {
  return texte.empty() ? std::string() : std::string(1, TMethodesChaine::Majuscule(texte[0]));
}
template <class Lecteur>
auto SurInfosLues(Lecteur lecteur) {
  TArticleInfosProfesseur infos;
  const bool existe =
      ProfesseurCourantExiste() && LireInfosProfesseurDeReference(ProfesseurCourant().InfosProfesseur, infos);
  return lecteur(existe, infos);
}
template <class Action>
auto SurProfesseurCopie(uint32_t professeur, Action action) {
  TTableDomaine& t = TableProfesseur();
  TTableDomaine::TPosition position(t);
  const bool existe = t.Existe(professeur) && LireArticleXi(t.Xi(), professeur);
  return action(existe);
}
}  // namespace

bool RechercherProfesseurParNom(std::string_view nom, std::string_view prenom) {
  TArticleProfesseur modele{};
  modele.Nom.Ecrire(nom);
  modele.Prenom.Ecrire(prenom);
  return TableProfesseur().Rechercher(2, OctetsArticle(modele));
}

bool RechercherProfesseurParIdentifiant(std::string_view identifiant) {
  const std::string cherche = MajusculesProfesseur(std::string(identifiant));
  uint32_t infos = 0;
  TableInfosProfesseur().Parcourir([&] {
    if (DonnerIdentifiantInfosProfesseur(InfosProfesseurCourant()) != cherche) return false;
    infos = TableInfosProfesseur().NumeroCourant();
    return true;
  });
  if (infos == 0) return false;
  TArticleProfesseur modele{};
  modele.InfosProfesseur = infos;
  return TableProfesseur().Rechercher(8, OctetsArticle(modele));
}

uint32_t DonnerNumeroProfesseurActifParNom(std::string_view nom, std::string_view prenom) {
  TTableDomaine& t = TableProfesseur();
  if (t.Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(t);
  TArticleProfesseur modele{};
  modele.Nom.Ecrire(nom);
  modele.Prenom.Ecrire(prenom);
  return t.Rechercher(7, OctetsArticle(modele)) ? t.IdentCourant() : 0;
}

bool CopierArticleProfesseur(uint32_t professeur, TArticleProfesseur& article) {
  return professeur != 0 && TableProfesseur().Xi() != nullptr &&
         CopierArticleXi(TableProfesseur().Xi(), professeur, &article);
}
bool EstProfesseurHistorique() { return ProfesseurCourantExiste() && ProfesseurCourant().Historique != 0; }
bool EstMotDePassePersonnaliseProfesseur() {
  return SurInfosLues(
      [](bool existe, const TArticleInfosProfesseur& i) { return existe && i.MotDePassePersonnalise != 0; });
}
bool EstDestinataireSMSProfesseur() {
  return SurInfosLues(
      [](bool existe, const TArticleInfosProfesseur& i) { return existe && i.EMailParentAutorise != 0; });
}
bool EstProfesseurPrincipalDeClasse(uint32_t professeur, uint32_t classe) {
  TArticleClasse c{};
  return professeur != 0 && scolarite::TClasse::CopierArticle(classe, c) &&
         (c.Professeur1 == professeur || c.Professeur2 == professeur);
}
bool EstProfesseurPrincipalDeEleveCourant(uint32_t professeur) {
  const auto& classeAnnuelle = ServicesEleve().DerniereClasseSurAnnee;
  const TTableDomaine* eleves = DonnerTableDomaine(".ELE");
  if (professeur == 0 || !classeAnnuelle || eleves == nullptr || eleves->NumeroCourant() == 0) return false;
  const uint32_t classe = classeAnnuelle(eleves->NumeroCourant());
  return classe != 0 && EstProfesseurPrincipalDeClasse(professeur, classe);
}
std::vector<uint32_t> RemplirTableauProfesseursDeClasse(uint32_t classe) {
  std::vector<uint32_t> professeurs;
  if (classe == 0 || !ExisteDansTableDomaine(".CLA", classe)) return professeurs;
  CrochetsProfesseur().CollecterProfesseursDeClasse.Executer(classe, professeurs);
  std::sort(professeurs.begin(), professeurs.end());
  professeurs.erase(std::unique(professeurs.begin(), professeurs.end()), professeurs.end());
  professeurs.erase(std::remove(professeurs.begin(), professeurs.end(), 0u), professeurs.end());
  return professeurs;
}
void DonnerListeProfesseursDeClasse(uint32_t classe, TListeNumeros& liste) {
  ReinitialiserListeNumeros(liste);
  for (uint32_t p : RemplirTableauProfesseursDeClasse(classe)) AjouterDansListeNumeros(p, liste);
}
bool EstProfesseurDeClasse(uint32_t classe, uint32_t professeur) {
  if (classe == 0 || professeur == 0) return false;
  const std::vector<uint32_t> professeurs = RemplirTableauProfesseursDeClasse(classe);
  return std::binary_search(professeurs.begin(), professeurs.end(), professeur);
}
bool EstModeEnseignantAutoriseProfesseurDeNumero(uint32_t ident) {
  const uint32_t professeur = DonnerReferenceProfesseur(ident);
  return professeur != 0 && DonnerOctetDroitProfesseur(professeur, false, 0) != 0;
}
bool ProfesseurAUneAdresseEMail(uint32_t professeur) {
  return SurProfesseurCopie(
      professeur, [](bool existe) { return existe && !TMethodesChaine::Rogner(DonnerEMailProfesseur(1)).empty(); });
}

std::string DonnerCiviliteProfesseur() {
  const auto& libelle = CrochetsProfesseur().LibelleCivilite;
  return ProfesseurCourantExiste() && ProfesseurCourant().Civilite != 0 && libelle
             ? libelle(ProfesseurCourant().Civilite)
             : std::string();
}

std::string DonnerNomProfesseur(bool avecCivilite, int32_t format) {
  if (!ProfesseurCourantExiste()) return {};
  const std::string n = ProfesseurCourant().Nom.Lire(), p = ProfesseurCourant().Prenom.Lire();
  std::string texte;
  switch (format) {
    case 0:
      texte = n;
      break;
    case 1:
      texte = p;
      break;
    case 2:
      texte = p.empty() ? n : n + " " + p;
      break;
    case 3:
      texte = p.empty() ? n : n + " " + InitialeProfesseur(p) + ".";
      break;
    case 4:
      texte = InitialeProfesseur(n) + InitialeProfesseur(p);
      if (texte.size() == 1) texte += ".";
      break;
    case 5:
      texte = (p.empty() ? std::string() : InitialeProfesseur(p) + ". ") + n;
      break;
    case 6:
      texte = n.empty() ? p : p + " " + n;
      break;
    default:
      break;
  }
  const std::string civilite = avecCivilite ? DonnerCiviliteProfesseur() : std::string();
  return civilite.empty() ? texte : civilite + " " + texte;
}
std::string DonnerNomProfesseurDeReference(uint32_t professeur, bool avecCivilite, int32_t format) {
  return SurProfesseurCopie(
      professeur, [&](bool existe) { return existe ? DonnerNomProfesseur(avecCivilite, format) : std::string(); });
}
std::string DonnerCiviliteNomProfesseur(bool avecCivilite, bool avecPrenom) {
  if (!ProfesseurCourantExiste()) return {};
  const std::string civilite = avecCivilite ? DonnerCiviliteProfesseur() : std::string();
  std::string texte = (civilite.empty() ? std::string() : civilite + " ") + ProfesseurCourant().Nom.Lire();
  if (avecPrenom) texte += " " + ProfesseurCourant().Prenom.Lire();
  return texte;
}
std::string DonnerCiviliteNomProfesseurDeReference(uint32_t professeur, bool avecCivilite, bool avecPrenom) {
  return SurProfesseurCopie(professeur, [&](bool existe) {
    return existe ? DonnerCiviliteNomProfesseur(avecCivilite, avecPrenom) : std::string();
  });
}
std::string DonnerNomAutorisationProfesseur() {
  TArticleAutorisationProfesseur profil{};
  return ProfesseurCourantExiste() && TAutorisationProfesseur::Lire(ProfesseurCourant().AutorisationProfesseur, profil)
             ? profil.Nom.Lire()
             : std::string();
}

std::string DonnerNomFichierEnseignant(bool court) {
  TTableDomaine& t = TableProfesseur();
  if (!ProfesseurCourantExiste()) return {};
  TTableDomaine::TPosition position(t);
  PXi xi = t.Xi();
  const TArticleProfesseur moi = ProfesseurCourant();
  const uint32_t numero = t.NumeroCourant();
  const size_t coupe = court ? 8 : 30;
  const std::string base = moi.Nom.Lire().substr(0, coupe);
  const std::string prenom = moi.Prenom.Lire();
  const std::string suffixe = court ? prenom.substr(0, 1) : prenom;
  const uint32_t rangMoi = DonnerPositionArticleXi(xi, numero, 2);
  const uint32_t nombre = t.Nombre();
  const auto archive = [&](uint32_t pos) {
    TArticleProfesseur a{};
    return CopierArticleALaPositionXi(xi, 2, pos, &a) != 0 && a.Historique != 0;
  };
  // From (Base, empty first name) in key 2, archived teachers skipped.
  TArticleProfesseur modele{};
  modele.Nom.Ecrire(base);
  std::memcpy(xi + offsetof(TArticleProfesseur, Nom), &modele.Nom, sizeof(modele.Nom) + sizeof(modele.Prenom));
  uint32_t pos = RechercherXi(xi, 2);
  while (pos >= 1 && pos <= nombre && archive(pos)) ++pos;
  uint32_t rang = 0, candidat = 0;
  if (pos >= 1 && pos <= nombre && DonnerArticleALaPositionXi(xi, pos, 2) == numero) {
    rang = 1;
    for (++pos; pos <= nombre && archive(pos);) ++pos;
  } else {
    rang = rangMoi - pos + 1;
  }
  candidat = pos >= 1 && pos <= nombre ? DonnerArticleALaPositionXi(xi, pos, 2) : 0;
  TArticleProfesseur autre{};
  const bool homonyme = candidat != 0 && CopierArticleXi(xi, candidat, &autre) &&
                        MajusculesProfesseur(autre.Nom.Lire().substr(0, coupe)) == MajusculesProfesseur(base);
  std::string texte;
  if (!homonyme || !court) {
    texte = base + " " + suffixe;
  } else if (suffixe.empty() || InitialeProfesseur(autre.Prenom.Lire()) == MajusculesProfesseur(suffixe)) {
    const std::string chiffres = std::to_string(rang);
    texte = base;
    const size_t n = std::min(chiffres.size(), texte.size());
    texte.replace(texte.size() - n, n, chiffres.substr(chiffres.size() - n));
  } else {
    texte = base;
    if (texte.size() <= 6) {
      texte += "_" + suffixe.substr(0, 1);
    } else if (texte.size() == 7) {
      texte[6] = '_';
      texte += suffixe[0];
    } else {
      texte[6] = '_';
      texte[7] = suffixe[0];
    }
  }
  for (char& c : texte)
    if (std::string_view("\"*/:<>?\\|.").find(c) != std::string_view::npos) c = ' ';
  return texte;
}

TCiviliteNomPrenom DecouperCiviliteNomPrenom(std::string_view texte, bool deuxMotsNomPrenom) {
  TCiviliteNomPrenom r;
  if (texte.empty()) return r;
  const size_t premier = texte.find(' ');
  if (premier == std::string_view::npos) {
    r.Nom = texte;
    return r;
  }
  const size_t second = texte.find(' ', premier + 1);
  if (second == std::string_view::npos) {
    if (deuxMotsNomPrenom) {
      r.Nom = texte.substr(0, premier);
      r.Prenom = texte.substr(premier + 1);
    } else {
      r.Civilite = texte.substr(0, premier);
      r.Nom = texte.substr(premier + 1);
    }
    return r;
  }
  r.Civilite = texte.substr(0, premier);
  r.Nom = texte.substr(premier + 1, second - premier - 1);
  r.Prenom = texte.substr(second + 1);
  return r;
}

namespace {
std::string TexteInfosDuProfesseur(std::string (*lecteur)(const TArticleInfosProfesseur&)) {
  return SurInfosLues(
      [lecteur](bool existe, const TArticleInfosProfesseur& i) { return existe ? lecteur(i) : std::string(); });
}
}  // namespace

std::string DonnerIdentifiantProfesseur() { return TexteInfosDuProfesseur(DonnerIdentifiantInfosProfesseur); }
std::string DonnerIdentifiantENTProfesseur() { return TexteInfosDuProfesseur(DonnerIdentifiantENTInfosProfesseur); }
std::string DonnerMotDePasseProfesseur() { return TexteInfosDuProfesseur(DonnerMotDePasseInfosProfesseur); }
std::string DonnerMotDePasseAffichableProfesseur() {
  return TexteInfosDuProfesseur(DonnerMotDePasseAfficheInfosProfesseur);
}
std::string DonnerMotDePasseCodeProfesseur() {
  return SurInfosLues([](bool e, const TArticleInfosProfesseur& i) {
    return e ? i.MotDePasse.Lire() : TCustomCodage::CoderTexte(TCustomCodage::DonnerMotDePasseParDefaut());
  });
}
std::string DonnerEMailProfesseur(int32_t numero) {
  return SurInfosLues([numero](bool e, const TArticleInfosProfesseur& i) {
    return e ? DonnerEMailInfosProfesseur(i, numero) : std::string();
  });
}
std::string DonnerTelephonePortableProfesseur(bool avecIndicatif) {
  return SurInfosLues([avecIndicatif](bool e, const TArticleInfosProfesseur& i) {
    return e ? DonnerTelephonePortableInfosProfesseur(i, avecIndicatif) : std::string();
  });
}
std::string DonnerNumenProfesseur() {
  return SurInfosLues([](bool e, const TArticleInfosProfesseur& i) { return e ? i.Numen.Lire() : std::string(); });
}

namespace {
// Walks key `cle` past the blank teacher while `tantQue` holds.
bool ParcourirProfesseursSelon(int32_t cle, const std::function<bool()>& tantQue, const std::function<bool()>& filtre,
                               const std::function<bool()>& traitement) {
  bool resultat = false;
  TableProfesseur().Parcourir(
      [&] {
        if (EstProfesseurVide(ProfesseurCourant())) return false;
        if (tantQue && !tantQue()) return true;
        if (filtre && !filtre()) return false;
        return resultat = traitement();
      },
      cle);
  return resultat;
}
}  // namespace

bool ParcourirProfesseursVisibles(const std::function<bool()>& traitement) {
  return ParcourirProfesseursSelon(
      3, [] { return ProfesseurCourant().Marque != 0; }, nullptr, traitement);
}
bool ParcourirProfesseursActifs(const std::function<bool()>& traitement) {
  return ParcourirProfesseursSelon(
      7, [] { return ProfesseurCourant().Historique == 0; }, nullptr, traitement);
}
bool ParcourirProfesseursDAutorisation(uint32_t autorisation, const std::function<bool()>& traitement) {
  return ParcourirProfesseursSelon(
      2, nullptr, [autorisation] { return ProfesseurCourant().AutorisationProfesseur == autorisation; }, traitement);
}
std::string DonnerDisciplineProfesseur() {
  const auto& libelle = CrochetsProfesseur().LibelleDiscipline;
  return ProfesseurCourantExiste() && ProfesseurCourant().Discipline != 0 && libelle ? libelle(ProfesseurCourant().Discipline)
                                                                                     : std::string();
}
bool ProfesseurAServices(uint32_t professeur) {
  const auto& services = CrochetsProfesseur().AServices;
  return professeur != 0 && services && services(professeur);
}
bool EstProfesseurSansNom() {
  return ProfesseurCourantExiste() && ProfesseurCourant().Nom.Lire().empty() && ProfesseurCourant().Prenom.Lire().empty();
}
bool EstDestinataireSMSProfesseurDeReference(uint32_t professeur) {
  return SurProfesseurCopie(professeur, [](bool existe) { return existe && EstDestinataireSMSProfesseur(); });
}
bool EstProfesseurPrincipalDeTroisieme(uint32_t professeur) {
  return professeur != 0 &&
         ParcourirClassesDuProfesseurPrincipal(professeur, [] { return EstClasseDeTroisieme(TableClasse().NumeroCourant()); });
}
bool EstProfesseurPrincipalDeEleve(uint32_t professeur, uint32_t eleve) {
  const TTableDomaine* eleves = DonnerTableDomaine(".ELE");
  return eleves != nullptr && eleves->SurReference(eleve, [&] { return EstProfesseurPrincipalDeEleveCourant(professeur); });
}
std::string DonnerListeCiviliteNomProfesseurs(const std::vector<uint32_t>& professeurs, bool avecCivilite,
                                              bool avecPrenom, const std::string& separateur) {
  std::string texte;
  for (size_t i = 0; i < professeurs.size(); ++i)
    texte += (i == 0 ? "" : separateur) + DonnerCiviliteNomProfesseurDeReference(professeurs[i], avecCivilite, avecPrenom);
  return texte;
}
std::string DonnerEMailProfesseurDeReference(uint32_t professeur, int32_t numero) {
  return SurProfesseurCopie(professeur, [&](bool existe) { return existe ? DonnerEMailProfesseur(numero) : std::string(); });
}
std::string DonnerTelephonePortableProfesseurDeReference(uint32_t professeur, bool avecIndicatif) {
  return SurProfesseurCopie(
      professeur, [&](bool existe) { return existe ? DonnerTelephonePortableProfesseur(avecIndicatif) : std::string(); });
}
std::pair<std::string, std::string> DonnerTelephoneSMSProfesseur() {
  return SurInfosLues([](bool existe, const TArticleInfosProfesseur& i) {
    return existe ? std::make_pair(i.IndicatifPortable.Lire(), i.TelephonePortable.Lire())
                  : std::pair<std::string, std::string>();
  });
}
std::pair<std::string, std::string> DonnerTelephoneSMSProfesseurDeReference(uint32_t professeur) {
  return SurProfesseurCopie(professeur, [](bool existe) {
    return existe ? DonnerTelephoneSMSProfesseur() : std::pair<std::string, std::string>();
  });
}
bool ParcourirProfesseursDeCivilite(uint32_t civilite, const std::function<bool()>& traitement) {
  return ParcourirProfesseurs([&] { return ProfesseurCourant().Civilite == civilite && traitement(); });
}
bool RetablirAutorisationParDefautProfesseur() { return ModifierAutorisationDuProfesseur(1), false; }
bool AffecterCiviliteProfesseur(uint32_t civilite) { return ModifierCiviliteProfesseur(civilite), false; }
bool AjouterProfesseurDansListe(TListeNumeros& liste) {
  return AjouterDansListeNumeros(TableProfesseur().NumeroCourant(), liste), false;
}
uint32_t DonnerNombreProfesseursAvecEMail(const TListeNumeros& liste) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < liste.nombre; ++i) n += ProfesseurAUneAdresseEMail(liste.valeurs[i]) ? 1 : 0;
  return n;
}
uint32_t DonnerNumeroFichierEnseignantMax(const TListeNumeros& liste) {
  TArticleProfesseur p{};
  uint32_t maximum = 0;
  if (liste.nombre == 0) {
    const uint32_t connecte = DonnerProfesseurConnecte();
    return connecte > 1 && TableProfesseur().Xi() != nullptr && CopierArticleXi(TableProfesseur().Xi(), connecte, &p)
               ? p.NumeroFichierEnseignant
               : 0;
  }
  for (uint32_t i = 0; i < liste.nombre; ++i)
    if (TableProfesseur().Xi() != nullptr && CopierArticleXi(TableProfesseur().Xi(), liste.valeurs[i], &p))
      maximum = std::max<uint32_t>(maximum, p.NumeroFichierEnseignant);
  return maximum;
}
namespace {
bool EstProfesseurMarqueSaufPremier() { return ProfesseurCourant().Marque != 0 && TableProfesseur().NumeroCourant() != 1; }
}  // namespace
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_PROFESSEUR_COMPTES, TableProfesseur)

void MarquerTousLesProfesseurs(uint8_t valeur) {
  ParcourirProfesseurs([valeur] {
    if (!EstProfesseurVide(ProfesseurCourant()))
      ModifierMarqueProfesseur(valeur != 0 && ProfesseurCourant().Historique == 0 ? valeur : 0);
    return false;
  });
  SignalerBaseModifiee();
}

namespace {
// How a teacher stands for SMS: 0 takes none or has no mobile, 1 usable number, 2 unusable.
int32_t EtatSMSProfesseur(uint32_t professeur) {
  TArticleInfosProfesseur infos;
  TArticleProfesseur p{};
  if (professeur == 0 || TableProfesseur().Xi() == nullptr || !CopierArticleXi(TableProfesseur().Xi(), professeur, &p) ||
      !LireInfosProfesseurDeReference(p.InfosProfesseur, infos) || infos.EMailParentAutorise == 0)
    return 0;
  const std::string indicatif = infos.IndicatifPortable.Lire(), numero = infos.TelephonePortable.Lire();
  if (numero.empty()) return 0;
  return EstNumeroSMSValide(indicatif, numero) ? 1 : 2;
}
uint32_t CompterProfesseursSelonSMS(const TListeNumeros& liste, int32_t etat) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < liste.nombre; ++i) n += EtatSMSProfesseur(liste.valeurs[i]) == etat ? 1 : 0;
  return n;
}
}  // namespace

uint32_t DonnerNombreProfesseursJoignablesParSMS(const TListeNumeros& liste) { return CompterProfesseursSelonSMS(liste, 1); }
uint32_t DonnerNombreProfesseursSMSInvalide(const TListeNumeros& liste) { return CompterProfesseursSelonSMS(liste, 2); }
uint32_t DonnerNombreProfesseursSansSMS(const TListeNumeros& liste) { return CompterProfesseursSelonSMS(liste, 0); }
void MarquerProfesseursSansSMSValide(const TListeNumeros& liste) {
  MarquerTousLesProfesseurs(0);
  for (uint32_t i = 0; i < liste.nombre; ++i)
    if (EtatSMSProfesseur(liste.valeurs[i]) == 2)
      TableProfesseur().SurReference(liste.valeurs[i], [] { return ModifierMarqueProfesseur(1); });
}

void DonnerProfesseursSansPhoto(TListeNumeros& liste) {
  TTableDomaine& t = TableProfesseur();
  const uint32_t code = t.CodeRequete(0x0213);
  TTraitementEnCours traitement(code);
  {
    TModificationBase modification;
    const auto& photoVide = CrochetsProfesseur().PhotoVide;
    if (photoVide)
      ParcourirProfesseurs([&] {
        if (photoVide(t.IdentCourant())) AjouterDansListeNumeros(t.NumeroCourant(), liste);
        return false;
      });
  }
  t.RepondreIdents(code, liste);
}

// ---------------------------------------------------------------- mono-file

namespace {

// Reading a teachers' file into an existing base: each teacher of the file is matched with the
// base's (by ident, else by name); the connected teacher's own record brings its password and
// file number; the file's idents are mapped to the base's teachers.
void LireProfesseursFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableProfesseur();
  const TDispositionFichier& f = t.DispositionMonoFichierDeVersion(version);
  std::vector<uint8_t> tampon(f.Taille);
  const uint32_t connecte = static_cast<uint32_t>(DonnerIdentProfesseurConnecte());
  for (int32_t i = 0; i < nombre; ++i) {
    if (flux.Lire(tampon.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
    TArticleProfesseur lu{};
    t.VersMemoire(f, tampon.data(), reinterpret_cast<uint8_t*>(&lu), CM_Creation);
    lu.Discipline = 0;
    // Unchecked read: a mono-file record read whole.
    const uint32_t identFichier = octets_le::LireU32(tampon.data());
    const bool estConnecte = connecte != 0 && identFichier == connecte;
    bool trouve = t.RechercherParIdent(identFichier) || t.Rechercher(2, OctetsArticle(lu));
    if (!trouve && estConnecte) trouve = CreerProfesseur(lu.Nom.Lire(), lu.Prenom.Lire());
    if (trouve) {
      if (estConnecte) {
        TArticleProfesseur p = ProfesseurCourant();
        p.MotDePasse = lu.MotDePasse;
        p.NumeroFichierEnseignant = std::max(p.NumeroFichierEnseignant, lu.NumeroFichierEnseignant);
        ModifierArticleProfesseur(p, false);
        // The base's teacher is the connected one from now on, whatever ident the file gave it.
        ModifierIdentProfesseurConnecte(static_cast<int32_t>(t.IdentCourant()));
      }
      AjouterCorrespondanceIdent(13, static_cast<int32_t>(identFichier), static_cast<int32_t>(t.IdentCourant()));
    } else {
      AjouterCorrespondanceIdent(13, static_cast<int32_t>(identFichier), 0);
    }
    VerifierLectureFichier();
    if (EstBaseRestreinteProfesseur() && trouve && estConnecte) {
      ModifierProfesseurConnecte(t.NumeroCourant());
      LibererReferencesDans(".PRO", t.NumeroCourant(), ".SIM");  // his simulations come from the file
    }
  }
}

// The records of the list, in teacher-file mode, get the opposite of their history as mark.
void MarquerProfesseursFichierProfesseur(const TListePerimetre* liste) {
  if (liste == nullptr || !EstModeFichierProfesseur()) return;
  TTableDomaine& t = TableProfesseur();
  TTableDomaine::TPosition position(t);
  for (int32_t ident : *liste)
    if (ident > 0 && t.RechercherParIdent(static_cast<uint32_t>(ident)))
      ModifierMarqueProfesseur(ProfesseurCourant().Historique != 0 ? 0 : 1);
}

void InstallerMonoFichierProfesseur(TTableDomaine& t) {
  TTableMonoFichier forme = t.FormeMonoFichier();
  auto lire = forme.Lire;
  forme.Lire = [lire](TFlux& flux, int32_t nombre, const TypeVersion& version) {
    if (EstModeFichierProfesseur())
      LireProfesseursFichierProfesseur(flux, nombre, version);
    else
      lire(flux, nombre, version);
  };
  auto ecrire = forme.Ecrire;
  forme.Ecrire = [ecrire](TFlux& flux, const TListePerimetre* liste) {
    MarquerProfesseursFichierProfesseur(liste);
    return ecrire(flux, liste);
  };
  EnregistrerTableMonoFichier(t.Description().Extension, std::move(forme));
}

}  // namespace

// ---------------------------------------------------------------- requests

void InitialiserProfesseur() {
  InitialiserAutorisationProfesseur();
  InitialiserInfosProfesseur();
  TTableDomaine& t = EnregistrerTableDomaine(DESCRIPTION_PROFESSEUR);
  InstallerMonoFichierProfesseur(t);
  // A teacher's file carries the teacher's authorisation profile.
  ProfilProfesseurPerimetre().Installer("KorProfesseur", [](int32_t professeur) {
    uint32_t autorisation = 0;
    TableProfesseur().SurIdent(static_cast<uint32_t>(professeur),
                               [&] { return autorisation = ProfesseurCourant().AutorisationProfesseur, true; });
    return static_cast<int32_t>(autorisation ? TableAutorisationProfesseur().DonnerIdent(autorisation) : 0);
  });
}

}  // namespace korvale

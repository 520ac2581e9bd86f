#include "domain/structure/KorEleveCreation.h"

#include "database/xi/Xi.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleveLogins.h"
#include "domain/structure/KorEleveRequetes.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/orders/NetTraitement.h"
#include "users/MotDePasse.h"

namespace korvale {

namespace {

constexpr uint16_t OP_CREER_ELEVE = 0x0100, OP_HISTORIQUE = 0x0214, OP_EN_HISTORIQUE = 0x0215,
                   OP_RESPONSABLE = 0x020B;

TArticleEleve CopieEleveCourant() { return EleveCourant(); }

std::string SansEspacesAutour(const std::string& texte) {
  size_t debut = 0, fin = texte.size();
  while (debut < fin && static_cast<uint8_t>(texte[debut]) <= ' ') ++debut;
  while (fin > debut && static_cast<uint8_t>(texte[fin - 1]) <= ' ') --fin;
  return texte.substr(debut, fin - debut);
}

// A new or revived student's login 1, password and login 2, each its own change.
void DonnerIdentifiantsEleve() {
  std::string login;
  GenererLoginEleve(login);
  ModifierLoginEleve(login);
  ModifierMotDePasseEleve(TMotDePasse::CoderTexte(GenererMotDePasseAleatoireEleve(6)), false);
  GenererLogin2Eleve(login);
  ModifierLogin2Eleve(login);
}

// The current student in `classe` for the school year; no class, or no membership service,
// records nothing.
bool InscrireEleveDansClasse(uint32_t classe) {
  const TServicesEleve& s = ServicesEleve();
  if (classe == 0 || !s.AffecterEleveAClasse) return true;
  const double debut = s.DebutAnneeScolaire ? s.DebutAnneeScolaire() : 0;
  TTableDomaine::TPosition position(TableEleve());
  return s.AffecterEleveAClasse(TableEleve().NumeroCourant(), classe, debut, debut + 364);
}

// The guardian record goes when only `restants` students (the one leaving, if it still holds
// it) use it.
void LibererResponsable(uint32_t responsable, uint32_t restants) {
  const TCrochetUnique<void(uint32_t)>& supprimer = ServicesEleve().SupprimerResponsable;
  if (responsable != 0 && supprimer && CompterElevesDuResponsable(responsable) == restants) supprimer(responsable);
}

// The cascade of a deletion, run on the current student before it leaves the table.
void SupprimerDonneesEleve() {
  const uint32_t eleve = TableEleve().NumeroCourant();
  const uint32_t responsable = EleveCourant().Responsables;
  {
    TTableDomaine::TPosition position(TableEleve());
    ServicesEleve().DonneesEleveSupprimees.Executer(eleve, false);
  }
  LibererResponsable(responsable, 1);
}

// ---------------------------------------------------------------- requests

// 0x0100: name, first name (ShortStrings of 25), 4 bytes, birth date, the class's ident, 4 bytes.
inline constexpr TChampRequete LU_CREATION_ELEVE[] = {lu::Texte(25), lu::Texte(25), lu::Bourrage(4),
                                                      lu::Reel,      lu::Reference(".CLA"), lu::Bourrage(4)};
inline constexpr TChampRequete LU_RESPONSABLE_ELEVE[] = {lu::Reference(".REP")};

bool CreerEleveRecu(TContexteRequete& r) {
  // A class that does not exist: nothing created, answered with the current ident.
  if (r.Ident(4) != 0 && r.Reference(4) == 0) return TableEleve().RefuserCreation(OP_CREER_ELEVE), false;
  return CreerEleve(r.Texte(0), r.Texte(1), r.Reference(4), r.Reel(3));
}
bool ModifierArticleEleveRecu(TContexteRequete& r) {
  TArticleEleve a;
  a.Position = 0;
  r.Table().VersMemoire(r.Table().DispositionCourante(), r.Octets(0), reinterpret_cast<uint8_t*>(&a), 0);
  return ModifierArticleEleveDeNumero(r.Parametre(), a, true);
}

inline constexpr TRequeteTable REQUETES_CYCLE_ELEVE[] = {
    {OP_CREER_ELEVE, LU_CREATION_ELEVE, CreerEleveRecu},
    {0x0200, lu::UN_ARTICLE, ModifierArticleEleveRecu},
    // The guardian named by an ident; one that names nothing is refused.
    {0x020B, LU_RESPONSABLE_ELEVE,
     [](TContexteRequete& r) {
       return (r.Ident(0) == 0 || r.Reference(0) != 0) && ModifierResponsableEleve(r.Reference(0), true);
     },
     TFormeRequete::Parametre},
    {OP_HISTORIQUE, lu::UN_OCTET, [](TContexteRequete& r) { return ModifierHistoriqueEleve(r.U8(0)); },
     TFormeRequete::Parametre},
    {OP_EN_HISTORIQUE, {}, [](TContexteRequete& r) { return MettreEleveEnHistoriqueDeNumero(r.Parametre()); }},
    {0x0301, {}, [](TContexteRequete& r) { return SupprimerEleves(r.Liste()), true; }, TFormeRequete::Liste},
};

}  // namespace

void EnregistrerCycleDeVieEleve() {
  TTableDomaine& t = TableEleve();
  t.DefinirCascadeSuppression(SupprimerDonneesEleve);
  t.DefinirRemplacementDoublon(
      [](const uint8_t* article) { return RemplacerDoublonEleve(ArticleDeOctets<TArticleEleve>(article)); });
  EnregistrerFamilleLignes(t, REQUETES_CYCLE_ELEVE);
}

// ---------------------------------------------------------------- creation

bool CreerEleve(const std::string& nom, const std::string& prenom, uint32_t classe, double naissance) {
  TTableDomaine& t = TableEleve();
  if (t.Xi() == nullptr) return false;
  const uint32_t code = t.CodeRequete(OP_CREER_ELEVE);
  // One bracket around the whole creation: the changes it makes answer nothing of their own.
  TTraitementEnCours traitement(code);
  bool resultat = false;
  {
    TModificationBase modification;
    const TTableDomaine* classes = DonnerTableDomaine(".CLA");
    if (classe == 0 || (classes != nullptr && classes->Existe(classe))) {
      TArticleEleve a;
      InitialiserArticleEleve(a);
      a.IdentSconetT = -1;
      a.Nom.Ecrire(SansEspacesAutour(nom));
      a.Prenom.Ecrire(SansEspacesAutour(prenom));
      a.DateNaissance = naissance;
      if (t.Creer(OctetsArticle(a), OP_CREER_ELEVE)) {
        DonnerIdentifiantsEleve();
        resultat = InscrireEleveDansClasse(classe);
        if (resultat) {
          const TCrochetUnique<void(uint32_t)>& photo = ServicesEleve().SupprimerPhotoEleve;
          if (photo) photo(t.IdentCourant());
          SignalerBaseModifiee();
        } else {
          // Undone; its ident stays used, so no later student takes an ident the clients saw.
          t.Supprimer();
        }
      } else if (ReactiverEleveHistorique(a)) {
        resultat = true;
        DonnerIdentifiantsEleve();
        InscrireEleveDansClasse(classe);
      }
    }
  }
  uint8_t ident[4];
  octets_le::EcrireU32(ident, t.IdentCourant());
  EnvoyerReponseRequete(code, resultat ? 1 : 0, 4, ident, false);
  return resultat;
}

bool CreerEleveDepuisArticle(const TArticleEleve& article, uint32_t classe) {
  if (!CreerEleve(article.Nom.Lire(), article.Prenom.Lire(), classe, article.DateNaissance)) return false;
  TArticleEleve copie = article;
  const TArticleEleve& cree = EleveCourant();
  copie.Login = cree.Login;
  copie.MotDePasse = cree.MotDePasse;
  copie.Login2 = cree.Login2;
  return ModifierArticleEleve(copie, false);
}

bool ReactiverEleveHistorique(const TArticleEleve& article) {
  TTableDomaine& t = TableEleve();
  if (!t.Rechercher(2, OctetsArticle(article)) || EleveCourant().Historique == 0) return false;
  return ModifierHistoriqueEleve(0);
}

// ---------------------------------------------------------------- whole record and clashes

bool ModifierArticleEleve(const TArticleEleve& article, bool remplacerDoublon) {
  return TableEleve().ModifierArticle(OctetsArticle(article), OP_MODIFIER_ARTICLE, remplacerDoublon);
}

bool RemplacerDoublonEleve(const TArticleEleve& article) {
  TTableDomaine& t = TableEleve();
  PXi xi = t.Xi();
  const uint32_t eleve = t.NumeroCourant();
  if (!t.Rechercher(2, OctetsArticle(article)) || EleveCourant().Historique == 0 || t.NumeroCourant() == eleve) {
    LireArticleXi(xi, eleve);
    return false;
  }
  const uint32_t historique = t.NumeroCourant();
  if (const auto& transferer = ServicesEleve().TransfererHistoriqueEleve) transferer(historique, eleve);
  t.Supprimer();
  LireArticleXi(xi, eleve);
  return t.ModifierArticle(OctetsArticle(article), OP_MODIFIER_ARTICLE, false);
}

// ---------------------------------------------------------------- history and deletion

bool ModifierHistoriqueEleve(uint8_t historique) {
  TTableDomaine& t = TableEleve();
  if (!t.Existe(t.NumeroCourant())) return false;
  TArticleEleve a = CopieEleveCourant();
  a.Historique = historique;
  a.MarqueCourant = historique != 0 ? 0 : 1;
  return t.ModifierArticle(OctetsArticle(a), OP_HISTORIQUE, false);
}

bool MettreEleveEnHistorique() {
  TTableDomaine& t = TableEleve();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_EN_HISTORIQUE));
  TModificationBase modification;
  const uint32_t eleve = t.NumeroCourant();
  {
    TTableDomaine::TPosition position(t);
    ServicesEleve().DonneesEleveSupprimees.Executer(eleve, true);
  }
  if (!LireArticleXi(t.Xi(), eleve)) return false;
  TArticleEleve a = CopieEleveCourant();
  const uint32_t responsable = a.Responsables;
  a.Responsables = 0;
  a.Historique = 1;
  a.MarqueCourant = 0;
  if (!t.ModifierArticle(OctetsArticle(a), OP_EN_HISTORIQUE, false)) return false;
  LibererResponsable(responsable, 0);
  return true;
}

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_ELEVE_CREATION, TableEleve)

void SupprimerEleves(TListeNumeros& liste) {
  TTableDomaine& t = TableEleve();
  const auto& historique = ServicesEleve().AHistoriqueAnneesPrecedentes;
  t.TraiterListe(liste, OP_SUPPRIMER_LISTE, [&] {
    if (historique && historique(t.NumeroCourant()))
      MettreEleveEnHistorique();
    else
      t.Supprimer();
    return false;  // the list goes back empty
  });
}

// ---------------------------------------------------------------- guardians and data of the year

bool ModifierResponsableEleve(uint32_t responsable, bool supprimerAncien) {
  TTableDomaine& t = TableEleve();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  TTraitementEnCours traitement(t.CodeRequete(OP_RESPONSABLE));
  if (!t.ExisteReference(ChampEleve::Responsables, responsable)) return false;
  TModificationBase modification;
  const uint32_t ancien = EleveCourant().Responsables;
  if (!t.ModifierChamp(ChampEleve::Responsables, &responsable, OP_RESPONSABLE)) return false;
  if (responsable == 0) {
    ExecuterOrdreEleve(TChampOrdreEleve::LienParente, 0, 0, 1);
    ExecuterOrdreEleve(TChampOrdreEleve::LienParente, 0, 0, 2);
  }
  if (supprimerAncien && ancien != responsable) LibererResponsable(ancien, 0);
  return true;
}

uint32_t CompterElevesDuResponsable(uint32_t responsable) {
  uint32_t n = 0;
  if (responsable == 0 || TableEleve().Xi() == nullptr) return 0;
  TTableDomaine::TPosition position(TableEleve());
  PXi xi = TableEleve().Xi();
  EleveCourant().Responsables = responsable;
  RechercherXi(xi, 9);
  for (bool positionne = StatutXi > 0; positionne && EleveCourant().Responsables == responsable;
       positionne = LireSuivantXi(xi, 9))
    ++n;
  return n;
}

bool EleveADesDonneesDeLAnnee(uint32_t* drapeaux) {
  const TServicesEleve& s = ServicesEleve();
  if (!s.DonneesEleveEntreDates || !TableEleve().Existe(TableEleve().NumeroCourant())) {
    if (drapeaux) *drapeaux = 0;
    return false;
  }
  const double debut = s.DebutAnneeScolaire ? s.DebutAnneeScolaire() : 0;
  const uint32_t trouves = s.DonneesEleveEntreDates(TableEleve().NumeroCourant(), debut, debut + 364, drapeaux != nullptr);
  if (drapeaux) *drapeaux = trouves;
  return trouves != 0;
}

}  // namespace korvale

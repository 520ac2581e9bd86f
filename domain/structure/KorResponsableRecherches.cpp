#include "domain/structure/KorResponsableRecherches.h"

#include <algorithm>
#include <cstring>

#include "database/xi/Xi.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorResponsableOperations.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ComparaisonChaines.h"
#include "users/Codage.h"

namespace korvale {

namespace {

TTableDomaine& TableRecherchesResponsable() { return TableResponsable(); }

// ASCII letters upper-cased, the rest as it stands (the merge's comparison).
std::string MajusculesAscii(std::string texte) {
  for (char& c : texte)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return texte;
}

// Walks the records of key `cle` from the lower bound of `modele`'s key fields while
// `memeCle` holds, calling `traitement` on each until it answers true; the position is not kept.
template <class MemeCle, class Traitement>
bool ParcourirDepuisResponsable(int32_t cle, const TArticleResponsable& modele, MemeCle&& memeCle,
                                Traitement&& traitement) {
  TTableDomaine& t = TableRecherchesResponsable();
  PXi xi = t.Xi();
  if (xi == nullptr || !t.RechercherDepuis(cle, OctetsArticle(modele))) return false;
  do {
    if (!memeCle(ResponsableCourant())) return false;
    if (traitement(ResponsableCourant())) return true;
  } while (LireSuivantXi(xi, cle));
  return false;
}

bool ParcourirResponsablesAvecPersonne(const std::function<bool(const TPersonneResponsable&)>& tient,
                                       const std::function<bool()>& traitement) {
  return ParcourirResponsables([&] {
    const TArticleResponsable& a = ResponsableCourant();
    return (tient(a.Personnes[0]) || tient(a.Personnes[1])) && traitement();
  });
}

// Clears the reference that `champ` of each person holds when it is `numero`; the record is
// rewritten in every case.
bool EffacerReferencePersonnesResponsable(uint32_t TPersonneResponsable::*champ, uint32_t numero) {
  if (!ResponsableCourantExiste()) return false;
  TArticleResponsable a = ResponsableCourant();
  for (TPersonneResponsable& p : a.Personnes)
    if (p.*champ == numero) p.*champ = 0;
  ModifierArticleResponsable(a);
  return false;
}

}  // namespace

// ---------------------------------------------------------------- searches

bool RechercherResponsableParNumeroGEP(uint32_t numero) {
  if (numero == 0) return false;
  TArticleResponsable modele{};
  modele.NumeroResponsableGEP = numero;
  return TableRecherchesResponsable().Rechercher(3, OctetsArticle(modele));
}

bool RechercherResponsableIdentique(const TArticleResponsable& article) {
  const TPersonneResponsable& a1 = article.Personnes[0];
  const TPersonneResponsable& a2 = article.Personnes[1];
  const auto memesNoms = [&](const TArticleResponsable& r) {
    return r.Personnes[0].Nom.Lire() == a1.Nom.Lire() && r.Personnes[0].Prenom.Lire() == a1.Prenom.Lire();
  };
  const auto memeAdresse = [](const TPersonneResponsable& p, const TPersonneResponsable& q) {
    return p.Adresse1.Lire() == q.Adresse1.Lire() && p.Adresse2.Lire() == q.Adresse2.Lire() &&
           p.CodePostal.Lire() == q.CodePostal.Lire() && p.Ville.Lire() == q.Ville.Lire();
  };
  // Key 4 is case-blind: the exact names are among the records that follow its lower bound.
  return ParcourirDepuisResponsable(
      4, article,
      [&](const TArticleResponsable& r) {
        return ComparerTextesSansCasse(r.Personnes[0].Nom.Lire(), a1.Nom.Lire()) == 0 &&
               ComparerTextesSansCasse(r.Personnes[0].Prenom.Lire(), a1.Prenom.Lire()) == 0;
      },
      [&](const TArticleResponsable& r) {
        const TPersonneResponsable& r2 = r.Personnes[1];
        return memesNoms(r) && memeAdresse(r.Personnes[0], a1) && r2.Nom.Lire() == a2.Nom.Lire() &&
               r2.Prenom.Lire() == a2.Prenom.Lire() && memeAdresse(r2, a2);
      });
}

bool RechercherResponsableParNoms(const TArticleResponsable& article) {
  TArticleResponsable modele = article;
  modele.Personnes[0].Nom.Ecrire(NormaliserLibelle(article.Personnes[0].Nom.Lire()));
  modele.Personnes[0].Prenom.Ecrire(NormaliserLibelle(article.Personnes[0].Prenom.Lire()));
  const auto memeLibelle = [](const TTexteCourt<25>& x, const TTexteCourt<25>& y) {
    return !SontLibellesDifferents(x.Lire(), y.Lire());
  };
  return ParcourirDepuisResponsable(
      4, modele, [](const TArticleResponsable&) { return true; },
      [&](const TArticleResponsable& r) {
        for (int32_t i = 0; i < 2; ++i)
          if (!memeLibelle(r.Personnes[i].Nom, article.Personnes[i].Nom) ||
              !memeLibelle(r.Personnes[i].Prenom, article.Personnes[i].Prenom))
            return false;
        return true;
      });
}

bool RechercherIdentSconetResponsable(int32_t identSconet, uint32_t& responsable, int32_t& rang) {
  responsable = 0;
  rang = 0;
  for (int32_t r = 1; r <= 2; ++r) {
    TArticleResponsable modele;
    InitialiserArticleResponsable(modele);
    PersonneResponsable(modele, r).IdentSconetResp = identSconet;
    if (TableRecherchesResponsable().RechercherDepuis(11 + r, OctetsArticle(modele)) &&
        PersonneResponsable(ResponsableCourant(), r).IdentSconetResp == identSconet) {
      responsable = TableRecherchesResponsable().NumeroCourant();
      rang = r;
      return true;
    }
  }
  return false;
}

// ---------------------------------------------------------------- references

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_RESPONSABLE_RECHERCHES, TableRecherchesResponsable)

uint32_t DonnerResponsableEleve(uint32_t eleve) {
  uint32_t responsable = 0;
  TableEleve().SurReference(eleve, [&] {
    responsable = EleveCourant().Responsables;
    return true;
  });
  return responsable;
}

bool EstEleveSansResponsable(uint32_t eleve) {
  const uint32_t responsable = DonnerResponsableEleve(eleve);
  if (responsable == 0 || DonnerTableDomaine(".REP") == nullptr) return true;
  bool personne = false;
  TableRecherchesResponsable().SurReference(responsable, [&] {
    for (const TPersonneResponsable& p : ResponsableCourant().Personnes) personne = personne || !p.Nom.Lire().empty();
    return true;
  });
  return !personne;
}

bool EstResponsableUtilise(uint32_t responsable) {
  return responsable != 0 && TableRecherchesResponsable().Existe(responsable) &&
         TableEleve().Xi() != nullptr && ParcourirElevesDuResponsable(responsable, [] { return true; });
}

// ---------------------------------------------------------------- walks

bool ParcourirResponsablesDeCivilite(uint32_t civilite, const std::function<bool()>& traitement) {
  return ParcourirResponsablesAvecPersonne([civilite](const TPersonneResponsable& p) { return p.Civilite == civilite; },
                                           traitement);
}
bool ParcourirResponsablesDePays(uint32_t pays, const std::function<bool()>& traitement) {
  return ParcourirResponsablesAvecPersonne([pays](const TPersonneResponsable& p) { return p.Pays == pays; },
                                           traitement);
}
bool EffacerCivilitePersonnesResponsable(uint32_t civilite) {
  return EffacerReferencePersonnesResponsable(&TPersonneResponsable::Civilite, civilite);
}
bool EffacerPaysPersonnesResponsable(uint32_t pays) {
  return EffacerReferencePersonnesResponsable(&TPersonneResponsable::Pays, pays);
}

// ---------------------------------------------------------------- texts

std::string DonnerCivilitePersonneResponsable(int32_t rang) {
  const auto& libelle = ServicesResponsable().LibelleCivilite;
  if (!ResponsableCourantExiste() || !libelle) return std::string();
  const uint32_t civilite = PersonneResponsable(ResponsableCourant(), rang).Civilite;
  return civilite != 0 ? libelle(civilite) : std::string();
}

std::string DonnerNomPersonneResponsable(bool avecCivilite, int32_t rang, bool avecPrenom, bool prenomDevant) {
  if (!ResponsableCourantExiste()) return std::string();
  const TPersonneResponsable& p = PersonneResponsable(ResponsableCourant(), rang);
  std::string texte = avecCivilite ? DonnerCivilitePersonneResponsable(rang) : std::string();
  if (!texte.empty()) texte += ' ';
  const std::string nom = p.Nom.Lire(), prenom = p.Prenom.Lire();
  if (avecPrenom && !prenom.empty())
    texte += prenomDevant ? prenom + ' ' + nom : nom + ' ' + prenom;
  else
    texte += nom;
  return texte;
}

void DonnerNomPersonneResponsableEleve(bool avecCivilite, int32_t rang, bool avecPrenom, std::string& texte,
                                       bool prenomDevant) {
  const uint32_t responsable = DonnerResponsableEleve(TableEleve().NumeroCourant());
  TableRecherchesResponsable().SurReference(responsable, [&] {
    texte = DonnerNomPersonneResponsable(avecCivilite, rang, avecPrenom, prenomDevant);
    return true;
  });
}

void DonnerCivilitePrenomNomResponsableEleve(int32_t rang, std::string& texte) {
  DonnerNomPersonneResponsableEleve(true, rang, true, texte, true);
}

std::string DonnerPrenomPersonneResponsable(int32_t rang) {
  return ResponsableCourantExiste() ? PersonneResponsable(ResponsableCourant(), rang).Prenom.Lire() : std::string();
}
KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_RESPONSABLE_DE_REFERENCE, TableRecherchesResponsable)

namespace {
std::string DecoderChampPersonneResponsable(int32_t rang, const TTexteCourt<36> TPersonneResponsable::*champ) {
  return ResponsableCourantExiste()
             ? TCustomCodage::DecoderTexte((PersonneResponsable(ResponsableCourant(), rang).*champ).Lire())
             : std::string();
}
}  // namespace

std::string DonnerIdentifiantPersonneResponsable(int32_t rang) {
  return DecoderChampPersonneResponsable(rang, &TPersonneResponsable::Identifiant);
}
std::string DonnerIdentifiantENTPersonneResponsable(int32_t rang) {
  return DecoderChampPersonneResponsable(rang, &TPersonneResponsable::IdentifiantENT);
}
std::string DonnerMotDePassePersonneResponsable(int32_t rang) {
  return ResponsableCourantExiste()
             ? TCustomCodage::DecoderTexte(PersonneResponsable(ResponsableCourant(), rang).MotDePasse.Lire())
             : std::string();
}

// ---------------------------------------------------------------- tests

bool EstPersonneResponsableRenseignee(const TPersonneResponsable& p) {
  const auto renseigne = [](const std::string& texte) {
    return texte.find_last_not_of(' ') != std::string::npos;
  };
  return renseigne(p.Nom.Lire()) || renseigne(p.Prenom.Lire());
}

bool EstDestinataireSMSResponsable(int32_t rang) {
  return ResponsableCourantExiste() && PersonneResponsable(ResponsableCourant(), rang).DestinataireSMS != 0;
}

bool EstDoublonSMSResponsable(int32_t rang) {
  if (rang != 2 || !ResponsableCourantExiste()) return false;
  const TArticleResponsable& a = ResponsableCourant();
  return a.Personnes[1].TelephonePortable.Lire() == a.Personnes[0].TelephonePortable.Lire() &&
         a.Personnes[0].DestinataireSMS != 0;
}

bool EstResponsableJoignableParSMS(uint32_t responsable) {
  return CompterDestinatairesSMSResponsable(responsable).Valides != 0;
}

bool EstNumeroSMSValide(const std::string& indicatif, const std::string& numero) {
  const auto& valide = ServicesResponsable().EstNumeroSMSValide;
  return valide ? valide(indicatif, numero) : !numero.empty();
}

namespace {
bool EstNumeroSMSPersonneValide(const TPersonneResponsable& p) {
  return EstNumeroSMSValide(p.IndicatifPortable.Lire(), p.TelephonePortable.Lire());
}
}  // namespace

TDestinatairesSMS CompterDestinatairesSMSResponsable(uint32_t responsable) {
  TDestinatairesSMS n;
  if (DonnerTableDomaine(".REP") == nullptr || responsable == 0) return n;
  TableRecherchesResponsable().SurReference(responsable, [&] {
    for (const TPersonneResponsable& p : ResponsableCourant().Personnes)
      if (p.DestinataireSMS != 0) {
        ++n.Nombre;
        if (EstNumeroSMSPersonneValide(p)) ++n.Valides;
      }
    return true;
  });
  return n;
}

void MarquerDestinatairesSMSInvalidesResponsable(uint32_t responsable) {
  if (DonnerTableDomaine(".REP") == nullptr || responsable == 0) return;
  TableRecherchesResponsable().SurReference(responsable, [&] {
    for (int32_t rang = 1; rang <= 2; ++rang) {
      const TPersonneResponsable& p = PersonneResponsable(ResponsableCourant(), rang);
      if (p.DestinataireSMS != 0 && !EstNumeroSMSPersonneValide(p)) ModifierMarquePersonneResponsable(1, rang);
    }
    return true;
  });
}

bool AdressesResponsableDifferentes(const TArticleResponsable& a) {
  const TPersonneResponsable& p1 = a.Personnes[0];
  const TPersonneResponsable& p2 = a.Personnes[1];
  const auto differe = [](const std::string& x, const std::string& y) {
    return !y.empty() && TMethodesChaine::EnMajuscules(x) != TMethodesChaine::EnMajuscules(y);
  };
  return differe(p1.Adresse1.Lire(), p2.Adresse1.Lire()) || differe(p1.Adresse2.Lire(), p2.Adresse2.Lire()) ||
         differe(p1.CodePostal.Lire(), p2.CodePostal.Lire()) || differe(p1.Ville.Lire(), p2.Ville.Lire());
}

std::string CleResponsablesIdentiques(const TArticleResponsable& a) {
  std::string cle;
  for (const TPersonneResponsable& p : a.Personnes)
    for (const std::string& texte : {p.Nom.Lire(), p.Prenom.Lire(), p.Adresse1.Lire(), p.Adresse2.Lire(),
                                     p.CodePostal.Lire(), p.Ville.Lire()})
      cle += MajusculesAscii(texte) + '\0';
  return cle;
}

bool SontResponsablesIdentiques(const TArticleResponsable& a, const TArticleResponsable& b) {
  return CleResponsablesIdentiques(a) == CleResponsablesIdentiques(b);
}

bool ExisteResponsableSansDestinataireBulletin() {
  return TableRecherchesResponsable().Xi() != nullptr && ParcourirResponsables([] {
           const TArticleResponsable& a = ResponsableCourant();
           return a.Personnes[0].DestinataireBulletin == 0 && a.Personnes[1].DestinataireBulletin == 0;
         });
}

// ---------------------------------------------------------------- selections

bool& SelectionResponsablesModifiee() {
  static bool modifiee = false;
  return modifiee;
}

bool ModifierMarquePersonneResponsable(uint8_t valeur, int32_t rang) {
  if (!ResponsableCourantExiste()) return false;
  PersonneResponsable(ResponsableCourant(), rang).Marque = valeur;
  return TableRecherchesResponsable().EcrireEnMemoire();
}

void MarquerTousResponsables(uint8_t valeur) {
  if (TableRecherchesResponsable().Xi() == nullptr) return;
  ParcourirResponsables(
      [valeur] {
        ModifierMarquePersonneResponsable(valeur, 1);
        ModifierMarquePersonneResponsable(valeur, 2);
        return false;
      },
      5);
  SignalerBaseModifiee();
}

void SelectionnerTousLesResponsables() {
  MarquerTousResponsables(1);
  SelectionResponsablesModifiee() = true;
}

void DeselectionnerTousLesResponsables() {
  MarquerTousResponsables(0);
  SelectionResponsablesModifiee() = true;
}

void SelectionnerResponsablesDeClasse(uint32_t classe) {
  if (classe == 0) return SelectionnerTousLesResponsables();
  DeselectionnerTousLesResponsables();
  const TServicesEleve& s = ServicesEleve();
  if (!s.ClassesDeEleve || TableEleve().Xi() == nullptr) return;
  const double debut = s.DebutAnneeScolaire ? s.DebutAnneeScolaire() : 0;
  ParcourirEleves([&] {
    const std::vector<uint32_t> classes = s.ClassesDeEleve(TableEleve().NumeroCourant(), debut, debut + 364);
    if (std::find(classes.begin(), classes.end(), classe) != classes.end())
      TableRecherchesResponsable().SurReference(EleveCourant().Responsables, [] {
        ModifierMarquePersonneResponsable(1, 1);
        ModifierMarquePersonneResponsable(1, 2);
        return true;
      });
    return false;
  });
}

void MarquerPremieresPersonnes(bool garderPremieres) {
  if (TableRecherchesResponsable().Xi() == nullptr) return;
  ParcourirResponsables([garderPremieres] {
    if (!garderPremieres) ModifierMarquePersonneResponsable(1, 1);
    ModifierMarquePersonneResponsable(0, 2);
    return false;
  });
  SignalerBaseModifiee();
}

uint32_t DonnerNombrePersonnesMarquees() {
  uint32_t n = 0;
  if (TableRecherchesResponsable().Xi() == nullptr) return 0;
  ParcourirResponsables([&n] {
    for (const TPersonneResponsable& p : ResponsableCourant().Personnes)
      if (p.Marque != 0 && EstPersonneResponsableRenseignee(p)) ++n;
    return false;
  });
  return n;
}

}  // namespace korvale

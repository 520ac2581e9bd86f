#include "domain/structure/KorResponsableOperations.h"

#include <cstring>
#include <map>

#include "database/xi/Xi.h"
#include "domain/reference/KorPays.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveLogins.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/values/Octets.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"
#include "users/Codage.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {

namespace {
namespace CR = ChampResponsable;

constexpr uint16_t OP_MOT_DE_PASSE_RESPONSABLE = 0x0201, OP_BULLETIN_RESPONSABLES = 0x0202,
                   OP_COURRIER_RESPONSABLES = 0x0203, OP_SMS_RESPONSABLES = 0x0204, OP_EMAIL_RESPONSABLES = 0x0205,
                   OP_IDENTIFIANT_RESPONSABLE = 0x0206, OP_MOTS_DE_PASSE_RESPONSABLES = 0x0207,
                   OP_IDENTIFIANTS_RESPONSABLES = 0x0208, OP_CIVILITE_RESPONSABLES = 0x0209,
                   OP_ENT_RESPONSABLE = 0x020A, OP_ENTS_RESPONSABLES = 0x020B, OP_INDICATIF_RESPONSABLES = 0x020C;

TTableDomaine& TableOperationsResponsable() { return TableResponsable(); }
bool ExisteResponsableCourant() {
  const TTableDomaine& t = TableOperationsResponsable();
  return t.Xi() != nullptr && t.Existe(t.NumeroCourant());
}

// Rewrites the current record after `changer` changed a copy of it, under `operation`.
template <class Changer>
bool ReecrireResponsable(uint16_t operation, Changer&& changer) {
  if (!ExisteResponsableCourant()) return false;
  TArticleResponsable a = ResponsableCourant();
  changer(a);
  return TableOperationsResponsable().ModifierArticle(OctetsArticle(a), operation, false);
}
template <class Changer>
bool ReecrirePersonneResponsable(int32_t rang, uint16_t operation, Changer&& changer) {
  if (!EstRangResponsable(static_cast<uint32_t>(rang))) return false;
  return ReecrireResponsable(operation, [&](TArticleResponsable& a) { changer(PersonneResponsable(a, rang)); });
}

}  // namespace

std::string MotDePasseAleatoireCodeResponsable() {
  return TMotDePasse::CoderTexte(GenererMotDePasseResponsable()).substr(0, 16);
}

namespace {

bool EstLoginVide(const std::string& code) { return code.empty() || TCustomCodage::DecoderTexte(code).empty(); }

// Another person than (current record, `rang`) holds `code` in field `champ` (Identifiant or
// IdentifiantENT) of the person of rank `rangCle` (key 8 / 10 for rank 1, 9 / 11 for rank 2).
bool LoginTenuParAutre(const std::string& code, int32_t rang, int32_t rangCle, int32_t cle) {
  TTableDomaine& t = TableOperationsResponsable();
  const uint32_t moi = t.NumeroCourant();
  TArticleResponsable modele;
  InitialiserArticleResponsable(modele);
  PersonneResponsable(modele, rangCle).Identifiant.Ecrire(code);
  PXi xi = t.Xi();
  if (!t.RechercherDepuis(cle, OctetsArticle(modele))) return false;
  do {
    if (TCustomCodage::ComparerChainesCodees(PersonneResponsable(ResponsableCourant(), rangCle).Identifiant.Lire(),
                                             code) != 0)
      return false;
    if (t.NumeroCourant() != moi || rang != rangCle) return true;
  } while (LireSuivantXi(xi, cle));
  return false;
}

// The students of the record lose it (and the two kinship links that follow the reference).
void LibererElevesDuResponsable(uint32_t responsable) {
  if (TableEleve().Xi() == nullptr) return;
  ParcourirElevesDuResponsable(responsable, [] {
    TArticleEleve e = EleveCourant();
    e.Responsables = 0;
    e.LienParente1 = e.LienParente2 = 0;
    ModifierArticleEleve(e, false);
    return false;
  });
}

// The cascade of a deletion, on the current record before it leaves the table (the letters sent
// to it then go by their kind's rule, ".ENV").
void SupprimerDonneesResponsable() {
  TTableDomaine& t = TableOperationsResponsable();
  const uint32_t responsable = t.NumeroCourant();
  TTableDomaine::TPosition position(t);
  LibererElevesDuResponsable(responsable);
}

// ---------------------------------------------------------------- requests

// The guardian a request carries in the current file layout, from the blank record.
TArticleResponsable ResponsableRecu(TContexteRequete& r) {
  TArticleResponsable a;
  InitialiserArticleResponsable(a);
  r.Table().VersMemoire(r.Table().DispositionCourante(), r.Octets(0), reinterpret_cast<uint8_t*>(&a), CM_Modification);
  return a;
}
// The person's rank read at `i` (1 or 2; 0 for anything else, which refuses the request).
int32_t RangLu(const TContexteRequete& r, size_t i) {
  return EstRangResponsable(r.U32(i)) ? static_cast<int32_t>(r.U32(i)) : 0;
}

// 0x0201: rank, coded password (16), personalised; 0x0206 / 0x020A: rank, coded login (36).
inline constexpr TChampRequete LU_MOT_DE_PASSE_RESPONSABLE[] = {lu::Entier, lu::Codee(16), lu::Octet};
inline constexpr TChampRequete LU_LOGIN_RESPONSABLE[] = {lu::Entier, lu::Codee(36)};
// The list requests: a value byte, 3 unused, the rank (then, for 0x020C, the dialling code),
// then the guardians' ident buffer.
inline constexpr TChampRequete LU_LISTE_RESPONSABLES[] = {lu::Octet, lu::Bourrage(3), lu::Entier};
inline constexpr TChampRequete LU_INDICATIF_RESPONSABLES[] = {lu::Octet, lu::Bourrage(3), lu::Entier, lu::Texte(20)};

// A list request on the persons of one rank: `F(list, rank, request)`.
template <void (*F)(TListeNumeros&, int32_t, TContexteRequete&)>
bool ListeRangResponsables(TContexteRequete& r) {
  const int32_t rang = RangLu(r, 2);
  return rang != 0 && (F(r.Liste(), rang, r), true);
}

inline constexpr TRequeteTable REQUETES_RESPONSABLE[] = {
    {OP_CREER, lu::UN_ARTICLE, [](TContexteRequete& r) { return CreerResponsable(ResponsableRecu(r)); }},
    // The whole record keeps the marks of neither side.
    {OP_MODIFIER_ARTICLE, lu::UN_ARTICLE,
     [](TContexteRequete& r) { return ModifierArticleResponsableDeNumero(r.Parametre(), ResponsableRecu(r)); }},
    {OP_MOT_DE_PASSE_RESPONSABLE, LU_MOT_DE_PASSE_RESPONSABLE,
     [](TContexteRequete& r) {
       return RangLu(r, 0) != 0 &&
              ModifierMotDePasseResponsableDeNumero(r.Parametre(), RangLu(r, 0),
                                                    r.Texte(1), r.U8(2) != 0);
     }},
    {OP_BULLETIN_RESPONSABLES, LU_LISTE_RESPONSABLES,
     ListeRangResponsables<[](TListeNumeros& l, int32_t rang, TContexteRequete& r) {
       ModifierDestinataireBulletinResponsables(l, r.U8(0), rang, true);
     }>,
     TFormeRequete::Liste},
    {OP_COURRIER_RESPONSABLES, LU_LISTE_RESPONSABLES,
     ListeRangResponsables<[](TListeNumeros& l, int32_t rang, TContexteRequete& r) {
       ModifierDestinataireCourrierResponsables(l, r.U8(0), rang, true);
     }>,
     TFormeRequete::Liste},
    {OP_SMS_RESPONSABLES, LU_LISTE_RESPONSABLES,
     ListeRangResponsables<[](TListeNumeros& l, int32_t rang, TContexteRequete& r) {
       ModifierDestinataireSMSResponsables(l, r.U8(0), rang);
     }>,
     TFormeRequete::Liste},
    {OP_EMAIL_RESPONSABLES, LU_LISTE_RESPONSABLES,
     ListeRangResponsables<[](TListeNumeros& l, int32_t rang, TContexteRequete& r) {
       ModifierAccepteEMailResponsables(l, r.U8(0), rang);
     }>,
     TFormeRequete::Liste},
    {OP_IDENTIFIANT_RESPONSABLE, LU_LOGIN_RESPONSABLE,
     [](TContexteRequete& r) {
       return RangLu(r, 0) != 0 && ModifierIdentifiantResponsableDeNumero(
                                       r.Parametre(), RangLu(r, 0), r.Texte(1));
     }},
    {OP_MOTS_DE_PASSE_RESPONSABLES, LU_LISTE_RESPONSABLES,
     ListeRangResponsables<[](TListeNumeros& l, int32_t rang, TContexteRequete&) {
       GenererMotsDePasseResponsables(l, rang);
     }>,
     TFormeRequete::Liste},
    // The parameter is the kind of login (0 to 2).
    {OP_IDENTIFIANTS_RESPONSABLES, LU_LISTE_RESPONSABLES,
     [](TContexteRequete& r) {
       return r.Parametre() <= 2 && RangLu(r, 2) != 0 &&
              (GenererIdentifiantsResponsables(r.Liste(), r.Parametre(), RangLu(r, 2)), true);
     },
     TFormeRequete::Liste},
    // The civility comes as an ident, like every reference of a request: an existing one or 0.
    {OP_CIVILITE_RESPONSABLES, LU_LISTE_RESPONSABLES,
     [](TContexteRequete& r) {
       const uint32_t civilite = TContexteRequete::ReferenceDe(".CIV", r.Parametre());
       return (r.Parametre() == 0 || civilite != 0) && RangLu(r, 2) != 0 &&
              (ModifierCiviliteResponsables(r.Liste(), RangLu(r, 2), civilite), true);
     },
     TFormeRequete::Liste},
    {OP_ENT_RESPONSABLE, LU_LOGIN_RESPONSABLE,
     [](TContexteRequete& r) {
       return RangLu(r, 0) != 0 && ModifierIdentifiantENTResponsableDeNumero(
                                       r.Parametre(), RangLu(r, 0), r.Texte(1));
     }},
    {OP_ENTS_RESPONSABLES, LU_LISTE_RESPONSABLES,
     ListeRangResponsables<[](TListeNumeros& l, int32_t rang, TContexteRequete&) {
       GenererIdentifiantsENTResponsables(l, rang);
     }>,
     TFormeRequete::Liste},
    {OP_INDICATIF_RESPONSABLES, LU_INDICATIF_RESPONSABLES,
     ListeRangResponsables<[](TListeNumeros& l, int32_t rang, TContexteRequete& r) {
       ModifierIndicatifPortableResponsables(l, rang, r.Texte(3));
     }>,
     TFormeRequete::Liste},
};

}  // namespace

// ---------------------------------------------------------------- creation and whole record

bool CreerResponsable(const TArticleResponsable& article) {
  TTableDomaine& t = TableOperationsResponsable();
  if (t.Xi() == nullptr) return false;
  const std::string ent[2] = {GenererIdentifiantENTResponsable(), GenererIdentifiantENTResponsable()};
  const uint32_t code = t.CodeRequete(OP_CREER);
  bool succes = false;
  {
    // The engine's creation and the login changes run nested: only this routine answers.
    TTraitementEnCours traitement(code);
    TModificationBase modification;
    TArticleResponsable a = article;
    for (TPersonneResponsable& p : a.Personnes) {
      p.Marque = 1;
      if (p.IdentSconetResp == 0) p.IdentSconetResp = -1;
    }
    CompleterMotsDePasseResponsable(a);
    if (a.Personnes[1].DestinataireBulletin == 0) a.Personnes[0].DestinataireBulletin = 1;
    if (a.Personnes[1].DestinataireCourrier == 0) a.Personnes[0].DestinataireCourrier = 1;
    // Guardians take their idents two by two: the counter moves by two, and back on failure.
    ++t.Compteur();
    succes = t.Creer(OctetsArticle(a));
    if (!succes) --t.Compteur();
    for (int32_t rang = 1; succes && rang <= 2; ++rang) {
      const TPersonneResponsable& p = PersonneResponsable(ResponsableCourant(), rang);
      if (EstLoginVide(p.Identifiant.Lire())) {
        const std::string nom = p.Nom.Lire();
        ModifierIdentifiantResponsable(nom.empty() ? CoderLoginCourt(std::string())
                                                   : ConstruireIdentifiantResponsable(nom, p.Prenom.Lire()),
                                       rang);
      }
      if (EstLoginVide(PersonneResponsable(ResponsableCourant(), rang).IdentifiantENT.Lire()))
        ModifierIdentifiantENTResponsable(ent[rang - 1], rang);
    }
    uint8_t ident[4];
    octets_le::EcrireU32(ident, t.IdentCourant());
    EnvoyerReponseRequete(code, succes ? 1 : 0, 4, ident, false);
  }
  return succes;
}

bool ModifierArticleResponsable(const TArticleResponsable& article) {
  return ExisteResponsableCourant() &&
         TableOperationsResponsable().ModifierArticle(OctetsArticle(article), OP_MODIFIER_ARTICLE, false);
}

// ---------------------------------------------------------------- one person

bool ModifierMotDePasseResponsable(int32_t rang, const std::string& motDePasseCode, bool personnalise) {
  return ReecrirePersonneResponsable(rang, OP_MOT_DE_PASSE_RESPONSABLE, [&](TPersonneResponsable& p) {
    p.MotDePasse.Ecrire(motDePasseCode.substr(0, 16));
    p.MotDePassePersonnalise = personnalise ? 1 : 0;
  });
}
bool ModifierMotDePasseResponsableDeNumero(uint32_t ident, int32_t rang, const std::string& motDePasseCode,
                                           bool personnalise) {
  return TableOperationsResponsable().SurIdent(
      ident, [&] { return ModifierMotDePasseResponsable(rang, motDePasseCode, personnalise); });
}

bool EstIdentifiantResponsableUtilise(const std::string& identifiantCode, int32_t rang) {
  // An empty login is no login: persons without one never clash.
  if (EstLoginVide(identifiantCode) || TableOperationsResponsable().Xi() == nullptr) return false;
  TTableDomaine::TPosition position(TableOperationsResponsable());
  if (LoginTenuParAutre(identifiantCode, rang, 1, 8)) return true;
  return LoginTenuParAutre(identifiantCode, rang, 2, 9);
}

bool ExisteIdentifiantResponsable(const std::string& identifiantCode) {
  if (TableOperationsResponsable().Xi() == nullptr) return false;
  TTableDomaine::TPosition position(TableOperationsResponsable());
  // No record is "the current one" here: rank 0 matches no person's own rank.
  return LoginTenuParAutre(identifiantCode, 0, 1, 8) || LoginTenuParAutre(identifiantCode, 0, 2, 9);
}

bool ModifierIdentifiantResponsable(const std::string& identifiantCode, int32_t rang) {
  if (EstIdentifiantResponsableUtilise(identifiantCode, rang)) return false;
  return ReecrirePersonneResponsable(rang, OP_IDENTIFIANT_RESPONSABLE, [&](TPersonneResponsable& p) {
    p.Identifiant.Ecrire(identifiantCode.substr(0, 36));
  });
}
bool ModifierIdentifiantClairResponsable(const std::string& identifiant, int32_t rang) {
  return ModifierIdentifiantResponsable(
      CoderLoginCourt(TMethodesChaine::EnMajuscules(TMethodesChaine::Rogner(identifiant))), rang);
}
bool ModifierIdentifiantResponsableDeNumero(uint32_t ident, int32_t rang, const std::string& identifiantCode) {
  return TableOperationsResponsable().SurIdent(ident,
                                               [&] { return ModifierIdentifiantResponsable(identifiantCode, rang); });
}

bool ModifierIdentifiantENTResponsable(const std::string& identifiantCode, int32_t rang) {
  if (EstIdentifiantResponsableUtilise(identifiantCode, rang)) return false;
  return ReecrirePersonneResponsable(rang, OP_ENT_RESPONSABLE, [&](TPersonneResponsable& p) {
    p.IdentifiantENT.Ecrire(identifiantCode.substr(0, 36));
  });
}
bool ModifierIdentifiantENTResponsableDeNumero(uint32_t ident, int32_t rang, const std::string& identifiantCode) {
  return TableOperationsResponsable().SurIdent(
      ident, [&] { return ModifierIdentifiantENTResponsable(identifiantCode, rang); });
}

// The fields the guardian orders change: written through the orders when their unit installed
// them, directly otherwise (as the order does on the server).
namespace {
bool ModifierChampPersonneResponsable(int16_t champ1, int32_t rang, uint32_t valeur) {
  if (!EstRangResponsable(static_cast<uint32_t>(rang)) || !ExisteResponsableCourant()) return false;
  const int16_t champ = CR::DePersonne(champ1, rang);
  const TTableDomaine& t = TableOperationsResponsable();
  if (DESCRIPTION_RESPONSABLE.Champs[size_t(champ)].Nature.Genre == TGenreChamp::Reference &&
      !t.ExisteReference(champ, valeur))
    return false;
  const auto& ordre = ServicesResponsable().ExecuterOrdre;
  if (ordre) return ordre(champ1, {t.NumeroCourant()}, valeur, rang);
  return ReecrireResponsable(OP_MODIFIER_ARTICLE, [&](TArticleResponsable& a) {
    const TChampTable& c = DESCRIPTION_RESPONSABLE.Champs[size_t(champ)];
    uint8_t* octets = reinterpret_cast<uint8_t*>(&a) + c.Offset;
    std::memset(octets, 0, c.Largeur);
    std::memcpy(octets, &valeur, std::min<size_t>(c.Largeur, 4));
  });
}
template <int16_t Champ1>
bool ModifierChampPersonneDeReference(uint32_t responsable, uint32_t valeur, int32_t rang) {
  return TableOperationsResponsable().SurReference(
      responsable, [&] { return ModifierChampPersonneResponsable(Champ1, rang, valeur); });
}
// The person value lists of a rank: one list of record numbers per rank.
void SeparerPersonnesResponsable(const std::vector<uint32_t>& personnes, std::vector<uint32_t> (&parRang)[2]) {
  for (uint32_t valeur : personnes) {
    int32_t rang = 0;
    const uint32_t responsable = DecoderReferencePersonneResponsable(valeur, rang);
    parRang[rang - 1].push_back(responsable);
  }
}
void PourRangsDePersonnes(const std::vector<uint32_t>& personnes,
                          const std::function<void(TListeNumeros&, int32_t)>& traiter) {
  std::vector<uint32_t> parRang[2];
  SeparerPersonnesResponsable(personnes, parRang);
  for (int32_t rang = 1; rang <= 2; ++rang) {
    TListeNumerosLocale liste;
    for (uint32_t r : parRang[rang - 1]) AjouterDansListeNumeros(r, liste.liste);
    traiter(liste.liste, rang);
  }
}
}  // namespace

bool ModifierCiviliteResponsable(uint32_t civilite, int32_t rang) {
  return ModifierChampPersonneResponsable(CR::Civilite1, rang, civilite);
}
bool ModifierProfessionResponsable(uint32_t profession, int32_t rang) {
  return ModifierChampPersonneResponsable(CR::Profession1, rang, profession);
}
bool ModifierSituationResponsable(uint32_t situation, int32_t rang) {
  return ModifierChampPersonneResponsable(CR::Situation1, rang, situation);
}
bool ModifierIdentSconetResponsable(int32_t identSconet, int32_t rang) {
  return ModifierChampPersonneResponsable(CR::IdentSconetResp1, rang, static_cast<uint32_t>(identSconet));
}
bool ModifierAutEmailProfResponsable(uint8_t valeur, int32_t rang) {
  return ModifierChampPersonneResponsable(CR::AutEmailProf1, rang, valeur);
}
bool ModifierCiviliteResponsableDeReference(uint32_t responsable, uint32_t civilite, int32_t rang) {
  return ModifierChampPersonneDeReference<CR::Civilite1>(responsable, civilite, rang);
}
bool ModifierProfessionResponsableDeReference(uint32_t responsable, uint32_t profession, int32_t rang) {
  return ModifierChampPersonneDeReference<CR::Profession1>(responsable, profession, rang);
}
bool ModifierSituationResponsableDeReference(uint32_t responsable, uint32_t situation, int32_t rang) {
  return ModifierChampPersonneDeReference<CR::Situation1>(responsable, situation, rang);
}
bool ModifierIdentSconetResponsableDeReference(uint32_t responsable, int32_t identSconet, int32_t rang) {
  return ModifierChampPersonneDeReference<CR::IdentSconetResp1>(responsable, static_cast<uint32_t>(identSconet), rang);
}

void AffecterIdentSconetResponsable(int32_t identSconet, uint32_t responsable, int32_t rang) {
  uint32_t autre = 0;
  int32_t rangAutre = 0;
  if (identSconet != -1) {
    TTableDomaine::TPosition position(TableOperationsResponsable());
    if (RechercherIdentSconetResponsable(identSconet, autre, rangAutre) &&
        (autre != responsable || rangAutre != rang))
      ModifierIdentSconetResponsableDeReference(autre, -1, rangAutre);
  }
  ModifierIdentSconetResponsableDeReference(responsable, identSconet, rang);
}

void ModifierAutEmailProfResponsables(const std::vector<uint32_t>& responsables, int32_t rang, uint8_t valeur) {
  for (uint32_t r : responsables) ModifierChampPersonneDeReference<CR::AutEmailProf1>(r, valeur, rang);
}

void SupprimerResponsablesDeRang(const std::vector<uint32_t>& responsables, int32_t rang) {
  for (uint32_t r : responsables) SupprimerPersonneResponsable(r, rang);
}

// ---------------------------------------------------------------- list forms

namespace {
// The flag of person `rang` := `valeur`; with 0 and the keep rule, the other person takes it
// when it has a name, else the person keeps it.
void ModifierDestinataireResponsables(TListeNumeros& liste, uint8_t valeur, int32_t rang, bool garder,
                                      uint8_t TPersonneResponsable::*drapeau, uint16_t operation) {
  if (!EstRangResponsable(static_cast<uint32_t>(rang))) return;
  TableOperationsResponsable().TraiterListe(liste, operation, [&] {
    return ReecrireResponsable(operation, [&](TArticleResponsable& a) {
      TPersonneResponsable& p = PersonneResponsable(a, rang);
      TPersonneResponsable& autre = PersonneResponsable(a, 3 - rang);
      p.*drapeau = valeur;
      if (valeur == 0 && garder) {
        if (!autre.Nom.Lire().empty())
          autre.*drapeau = 1;
        else
          p.*drapeau = 1;
      }
    });
  });
}
void ModifierPersonnesListeResponsables(TListeNumeros& liste, int32_t rang, uint16_t operation,
                                        const std::function<bool(TPersonneResponsable&)>& changer) {
  if (!EstRangResponsable(static_cast<uint32_t>(rang))) return;
  TableOperationsResponsable().TraiterListe(liste, operation, [&] {
    TArticleResponsable a = ResponsableCourant();
    if (!changer(PersonneResponsable(a, rang))) return false;
    return TableOperationsResponsable().ModifierArticle(OctetsArticle(a), operation, false);
  });
}
}  // namespace

void ModifierDestinataireBulletinResponsables(TListeNumeros& liste, uint8_t valeur, int32_t rang, bool garder) {
  ModifierDestinataireResponsables(liste, valeur, rang, garder, &TPersonneResponsable::DestinataireBulletin,
                                   OP_BULLETIN_RESPONSABLES);
}
void ModifierDestinataireCourrierResponsables(TListeNumeros& liste, uint8_t valeur, int32_t rang, bool garder) {
  ModifierDestinataireResponsables(liste, valeur, rang, garder, &TPersonneResponsable::DestinataireCourrier,
                                   OP_COURRIER_RESPONSABLES);
}
void ModifierDestinataireSMSResponsables(TListeNumeros& liste, uint8_t valeur, int32_t rang) {
  ModifierPersonnesListeResponsables(liste, rang, OP_SMS_RESPONSABLES, [valeur](TPersonneResponsable& p) {
    if (p.TelephonePortable.Lire().empty()) return false;
    p.DestinataireSMS = valeur;
    return true;
  });
}
void ModifierAccepteEMailResponsables(TListeNumeros& liste, uint8_t valeur, int32_t rang) {
  ModifierPersonnesListeResponsables(liste, rang, OP_EMAIL_RESPONSABLES, [valeur](TPersonneResponsable& p) {
    p.AccepteEMailAdministration = valeur;
    return true;
  });
}
void GenererMotsDePasseResponsables(TListeNumeros& liste, int32_t rang) {
  ModifierPersonnesListeResponsables(liste, rang, OP_MOTS_DE_PASSE_RESPONSABLES, [](TPersonneResponsable& p) {
    p.MotDePasse.Ecrire(MotDePasseAleatoireCodeResponsable());
    return true;
  });
}
void GenererIdentifiantsResponsables(TListeNumeros& liste, uint32_t mode, int32_t rang) {
  if (!EstRangResponsable(static_cast<uint32_t>(rang)) || mode > 2) return;
  TableOperationsResponsable().TraiterListe(liste, OP_IDENTIFIANTS_RESPONSABLES, [&] {
    const TPersonneResponsable& p = PersonneResponsable(ResponsableCourant(), rang);
    const std::string nom = p.Nom.Lire(), prenom = p.Prenom.Lire();
    ModifierIdentifiantResponsable(mode == 0   ? ConstruireIdentifiantResponsable(nom, prenom)
                                   : mode == 1 ? ConstruireIdentifiantCourtResponsable(nom, prenom)
                                               : GenererIdentifiantAleatoireResponsable(),
                                   rang);
    return true;
  });
}
void ModifierCiviliteResponsables(TListeNumeros& liste, int32_t rang, uint32_t civilite) {
  if (!ExisteDansTableDomaine(".CIV", civilite) && DonnerTableDomaine(".CIV") != nullptr) return;
  ModifierPersonnesListeResponsables(liste, rang, OP_CIVILITE_RESPONSABLES, [civilite](TPersonneResponsable& p) {
    p.Civilite = civilite;
    return true;
  });
}
void GenererIdentifiantsENTResponsables(TListeNumeros& liste, int32_t rang) {
  if (!EstRangResponsable(static_cast<uint32_t>(rang))) return;
  TableOperationsResponsable().TraiterListe(liste, OP_ENTS_RESPONSABLES, [&] {
    ModifierIdentifiantENTResponsable(GenererIdentifiantENTResponsable(), rang);
    return true;
  });
}
void ModifierIndicatifPortableResponsables(TListeNumeros& liste, int32_t rang, const std::string& indicatif) {
  ModifierPersonnesListeResponsables(liste, rang, OP_INDICATIF_RESPONSABLES, [&](TPersonneResponsable& p) {
    p.IndicatifPortable.Ecrire(indicatif.substr(0, 20));
    return true;
  });
}
void ModifierIndicatifPortableTousResponsables(const std::string& indicatif) {
  if (TableOperationsResponsable().Xi() == nullptr) return;
  ParcourirResponsables([&] {
    ReecrireResponsable(OP_MODIFIER_ARTICLE, [&](TArticleResponsable& a) {
      for (TPersonneResponsable& p : a.Personnes) p.IndicatifPortable.Ecrire(indicatif.substr(0, 20));
    });
    return false;
  });
}

void ModifierDestinataireBulletinPersonnes(const std::vector<uint32_t>& personnes, uint8_t valeur, bool garder) {
  PourRangsDePersonnes(personnes, [&](TListeNumeros& l, int32_t rang) {
    ModifierDestinataireBulletinResponsables(l, valeur, rang, garder);
  });
}
void ModifierDestinataireCourrierPersonnes(const std::vector<uint32_t>& personnes, uint8_t valeur, bool garder) {
  PourRangsDePersonnes(personnes, [&](TListeNumeros& l, int32_t rang) {
    ModifierDestinataireCourrierResponsables(l, valeur, rang, garder);
  });
}
void ModifierDestinataireSMSPersonnes(const std::vector<uint32_t>& personnes, uint8_t valeur) {
  PourRangsDePersonnes(personnes,
                       [&](TListeNumeros& l, int32_t rang) { ModifierDestinataireSMSResponsables(l, valeur, rang); });
}
void ModifierAccepteEMailPersonnes(const std::vector<uint32_t>& personnes, uint8_t valeur) {
  PourRangsDePersonnes(personnes,
                       [&](TListeNumeros& l, int32_t rang) { ModifierAccepteEMailResponsables(l, valeur, rang); });
}
void ModifierAutEmailProfPersonnes(const std::vector<uint32_t>& personnes, uint8_t valeur) {
  std::vector<uint32_t> parRang[2];
  SeparerPersonnesResponsable(personnes, parRang);
  for (int32_t rang = 1; rang <= 2; ++rang) ModifierAutEmailProfResponsables(parRang[rang - 1], rang, valeur);
}

// ---------------------------------------------------------------- login schemes

std::string ConstruireIdentifiantResponsable(const std::string& nom, const std::string& prenom) {
  return LoginCodeUnique(TexteLoginNomPrenom(nom, prenom), ExisteIdentifiantResponsable);
}
std::string ConstruireIdentifiantCourtResponsable(const std::string& nom, const std::string& prenom) {
  return LoginCodeUnique(TexteLoginCourtNomPrenom(nom, prenom), ExisteIdentifiantResponsable);
}
std::string GenererIdentifiantAleatoireResponsable() {
  // Capitals without G, I, L and O, none repeated, drawn again while held.
  std::string code;
  for (int32_t essai = 0; essai < 1000; ++essai) {
    std::string texte;
    while (texte.size() < 5) {
      const std::string c = TCustomCodage::GenererCodeAleatoire(1, false, false, false);
      if (c.find_first_of("GILO") == std::string::npos && texte.find(c) == std::string::npos) texte += c;
    }
    code = CoderLoginCourt(texte);
    if (!ExisteIdentifiantResponsable(code)) break;
  }
  return code;
}
std::string GenererIdentifiantENTResponsable() {
  // Every candidate is accepted: the first draw is taken.
  return CoderLoginCourt(TCustomCodage::GenererCodeAleatoire(16, true, true, false));
}

// ---------------------------------------------------------------- deletion

KORVALE_DEFINIR_ALIAS_TABLE(ALIAS_RESPONSABLE_OPERATIONS, TableOperationsResponsable)
void SupprimerResponsables(TListeNumeros& liste) { TableOperationsResponsable().SupprimerListe(liste); }

bool SupprimerPersonneResponsable(uint32_t responsable, int32_t rang) {
  if (!EstRangResponsable(static_cast<uint32_t>(rang))) return false;
  TTableDomaine& t = TableOperationsResponsable();
  if (!t.Existe(responsable)) return false;
  TTableDomaine::TPosition position(t);
  if (!LireArticleXi(t.Xi(), responsable)) return false;
  TArticleResponsable a = ResponsableCourant();
  if (rang == 1 && !EstPersonneResponsableRenseignee(a.Personnes[1])) {
    SupprimerResponsable();
    return true;
  }
  if (rang == 1) a.Personnes[0] = a.Personnes[1];
  std::memset(&a.Personnes[1], 0, sizeof(TPersonneResponsable));
  a.Personnes[1].MotDePasse.Ecrire(MotDePasseAleatoireCodeResponsable());
  a.Personnes[1].IdentSconetResp = -1;
  a.Personnes[0].DestinataireBulletin = a.Personnes[0].DestinataireCourrier = 1;
  return ModifierArticleResponsable(a);
}

// ---------------------------------------------------------------- repairs

void SupprimerResponsablesSansEleve() {
  if (TableOperationsResponsable().Xi() == nullptr) return;
  TModificationBase modification;
  ParcourirResponsables([] {
    bool utilise = false;
    if (TableEleve().Xi() != nullptr)
      ParcourirElevesDuResponsable(TableOperationsResponsable().NumeroCourant(), [&utilise] {
        utilise = EleveCourant().Historique == 0;
        return utilise;
      });
    if (!utilise) SupprimerResponsable();
    return false;
  });
}

void ReinitialiserMotsDePasseParDefautResponsables() {
  ParcourirResponsables([] {
    TArticleResponsable a = ResponsableCourant();
    bool change = false;
    for (TPersonneResponsable& p : a.Personnes) {
      const std::string mot = p.MotDePasse.Lire();
      if (TCustomCodage::EstMotDePasseParDefaut(mot) || TCustomCodage::DecoderTexte(mot).empty()) {
        p.MotDePasse.Ecrire(MotDePasseAleatoireCodeResponsable());
        change = true;
      }
    }
    if (change) ModifierArticleResponsable(a);
    return false;
  });
}

void FusionnerResponsablesIdentiques() {
  TTableDomaine& t = TableOperationsResponsable();
  if (t.Xi() == nullptr) return;
  TModificationBase modification;
  std::map<std::string, uint32_t> premiers;
  std::vector<uint32_t> doubles;
  ParcourirResponsables([&] {
    const auto [it, nouveau] = premiers.emplace(CleResponsablesIdentiques(ResponsableCourant()), t.NumeroCourant());
    if (!nouveau) doubles.push_back(t.NumeroCourant());
    if (!nouveau && TableEleve().Xi() != nullptr) {
      const uint32_t garde = it->second;
      ParcourirElevesDuResponsable(t.NumeroCourant(), [garde] {
        ModifierResponsableEleve(garde, false);
        return false;
      });
    }
    return false;
  });
  for (uint32_t r : doubles) SupprimerResponsableDeReference(r);
}

namespace {
void ReecrireSiChangeResponsable(const std::function<bool(TArticleResponsable&)>& changer) {
  ParcourirResponsables([&] {
    TArticleResponsable a = ResponsableCourant();
    if (changer(a)) ModifierArticleResponsable(a);
    return false;
  });
}
}  // namespace

void CorrigerSansSecondResponsable() {
  ReecrireSiChangeResponsable([](TArticleResponsable& a) {
    if (a.Personnes[0].Nom.Lire().empty() || a.Personnes[1].Nom.Lire().empty() ||
        a.Personnes[0].SansSecondResponsable == 0)
      return false;
    a.Personnes[0].SansSecondResponsable = 0;
    return true;
  });
}

void ReparerResponsables() {
  if (TableOperationsResponsable().Xi() == nullptr) return;
  ReecrireSiChangeResponsable([](TArticleResponsable& a) {
    if (a.Personnes[0].DestinataireBulletin != 0 || a.Personnes[1].DestinataireBulletin != 0) return false;
    a.Personnes[0].DestinataireBulletin = 1;
    if (AdressesResponsableDifferentes(a)) a.Personnes[1].DestinataireBulletin = 1;
    return true;
  });
  const auto& demandees = ServicesResponsable().ReparationsDemandees;
  if (!demandees || !demandees()) return;
  SupprimerResponsablesSansEleve();
  ReinitialiserMotsDePasseParDefautResponsables();
  FusionnerResponsablesIdentiques();
  ReecrireSiChangeResponsable([](TArticleResponsable& a) {
    bool change = false;
    for (TPersonneResponsable& p : a.Personnes) {
      std::string numero = p.TelephonePortable.Lire();
      const size_t avant = numero.size();
      std::erase(numero, '-');
      if (numero.size() != avant) {
        p.TelephonePortable.Ecrire(numero);
        change = true;
      }
    }
    return change;
  });
  CorrigerSansSecondResponsable();
}

void VerifierResponsablesApresChargement(const TypeVersion& version) {
  if (TableOperationsResponsable().Xi() == nullptr) return;
  const auto& demandees = ServicesResponsable().ReparationsDemandees;
  if (ExisteResponsableSansDestinataireBulletin() || (demandees && demandees())) ReparerResponsables();
  if (EstVersionAnterieure(version, {10, 0, 0, 4}))
    ReecrireSiChangeResponsable([](TArticleResponsable& a) {
      bool change = false;
      for (TPersonneResponsable& p : a.Personnes)
        if (!p.Nom.Lire().empty() && EstLoginVide(p.Identifiant.Lire())) {
          p.Identifiant.Ecrire(ConstruireIdentifiantResponsable(p.Nom.Lire(), p.Prenom.Lire()));
          change = true;
        }
      return change;
    });
  if (EstVersionAnterieure(version, {10, 0, 1, 0}))
    ReecrireSiChangeResponsable([](TArticleResponsable& a) {
      a.Personnes[0].IdentSconetResp = a.Personnes[1].IdentSconetResp = -1;
      return true;
    });
}

void VerifierResponsablesApresOuverture() {
  if (EstModeFichierProfesseur() || TableOperationsResponsable().Xi() == nullptr) return;
  const auto& demandees = ServicesResponsable().ReparationsDemandees;
  if (ExisteResponsableSansDestinataireBulletin() || (demandees && demandees())) ReparerResponsables();
}

// ---------------------------------------------------------------- the students' screen

bool EnregistrerResponsableEleve() {
  TTableDomaine& t = TableOperationsResponsable();
  if (t.Xi() == nullptr || !TableEleve().Existe(TableEleve().NumeroCourant())) return false;
  const TArticleResponsable tampon = ResponsableCourant();
  const uint32_t responsable = EleveCourant().Responsables;
  if (responsable != 0)
    return t.SurReference(responsable, [&] { return ModifierArticleResponsable(tampon); });
  if (!CreerResponsable(tampon)) return false;
  return ModifierResponsableEleve(t.NumeroCourant(), true);
}

// ---------------------------------------------------------------- start-up

void VerifierResponsablesApresChargementBase() {
  if (TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante()))
    VerifierResponsablesApresChargement(base->DonnerVersion());
}

void EnregistrerOperationsResponsable() {
  EnregistrerFamilleLignes(TableOperationsResponsable(), REQUETES_RESPONSABLE);
  TableOperationsResponsable().DefinirCascadeSuppression(SupprimerDonneesResponsable);
  // An opened base's guardians each get a recipient of report cards (and the repairs asked for).
  DonnerServicesDomaineBase().ApresOuverture.Enregistrer("KorResponsable",
                                                         [](int32_t) { VerifierResponsablesApresOuverture(); });
  // A country that goes leaves the guardians' addresses.
  DonnerCrochetsPays().Suppression.Enregistrer("KorResponsable", [](uint32_t pays) {
    ParcourirResponsablesDePays(pays, [pays] { return EffacerPaysPersonnesResponsable(pays); });
  });
  DonnerCrochetsPays().Utilisation.Enregistrer("KorResponsable", [](uint32_t pays, uint8_t& drapeaux) {
    if (ParcourirResponsablesDePays(pays, [] { return true; })) drapeaux |= PAYS_UTILISE_RESPONSABLE;
  });
  ServicesEleve().SupprimerResponsable.Installer(
      "KorResponsable", [](uint32_t responsable) { SupprimerResponsableDeReference(responsable); });
  // Mail mode 1: a person receives the other mail and accepts the school's e-mails; mode 2: a
  // person receives it and does not.
  ServicesEleve().ResponsableSelonCourrier.Installer("KorResponsable", [](uint32_t responsable, uint8_t mode) {
    return TableOperationsResponsable().SurReference(responsable, [mode] {
      for (const TPersonneResponsable& p : ResponsableCourant().Personnes)
        if (p.DestinataireCourrier != 0 && (p.AccepteEMailAdministration != 0) == (mode == 1)) return true;
      return false;
    });
  });
}

}  // namespace korvale

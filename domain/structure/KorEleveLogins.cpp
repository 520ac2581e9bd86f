/*
 * Produces, checks and stores a student's two logins and password, all held coded in the student
 * table. A generator builds a clear text, codes it and, for login 1, tries again while another
 * student has it; a write routine then saves the result. These routines work on the table's
 * current student, so one must be positioned first; the list forms leave that to TraiterListe. The
 * request table leads to the same write routines, so a login received from a client passes the
 * same uniqueness test as a generated one.
 */
#include "domain/structure/KorEleveLogins.h"

#include <bitset>

#include "database/xi/Xi.h"
#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleve.h"
#include "foundation/system/MethodesChaine.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "network/transport/Cryptageclientserveur.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {

namespace {
namespace C = ChampEleve;

// Bounds the retries: a test that kept answering "used" would otherwise loop without end.
constexpr int32_t ESSAIS_LOGIN = 1000;
constexpr size_t LONGUEUR_LOGIN_CODE = 36, LONGUEUR_MOT_DE_PASSE_CODE = 16;


// A text in capitals without the characters a login leaves out (spaces stay).
std::string TexteDeLogin(const std::string& texte) {
  // Built on the first call and reused afterwards. "d'Arc" becomes "D'ARC", then "DARC".
  static const std::bitset<256> retires = [] {
    std::bitset<256> b;
    for (unsigned char c : std::string("',-_")) b.set(c);
    return b;
  }();
  std::string t = TMethodesChaine::EnMajuscules(texte);
  TMethodesChaine::SupprimerCaracteres(t, retires);
  return t;
}

char ChiffreAleatoire() {
  uint8_t chiffre = 0;
  TirerOctetsAleatoires(&chiffre, 1, 8);
  return static_cast<char>('0' + chiffre);
}

// Stops at 5 characters: "LIAL" gains one digit, an empty text five, and a longer text comes back
// unchanged.
std::string CompleterParChiffres(std::string texte) {
  while (texte.size() <= 4) texte += ChiffreAleatoire();
  return texte;
}

bool LoginEleveUtilise(const std::string& codee) { return EstLoginEleveUtilise(codee); }

// The list forms of the three credentials: every listed student that exists is answered.
void GenererPourEleves(TListeNumeros& liste, uint16_t operation, const std::function<void()>& generer) {
  TableEleve().TraiterListe(liste, operation, [&] {
    generer();
    return true;
  });
}

// The logins: a coded text of 36 bytes; the password: 16 coded bytes, then "chosen".
inline constexpr TChampRequete LU_LOGIN_ELEVE[] = {lu::Codee(LONGUEUR_LOGIN_CODE)};
inline constexpr TChampRequete LU_MOT_DE_PASSE_ELEVE[] = {lu::Codee(LONGUEUR_MOT_DE_PASSE_CODE), lu::Octet};
// The routine is a template argument, not a capture, so each instance is a plain function that the
// constexpr table below can hold.
template <bool (*Modifier)(const std::string&)>
bool ModifierLoginRecu(TContexteRequete& r) {
  return Modifier(r.Texte(0));
}
template <void (*Generer)(TListeNumeros&)>
bool GenererCreditsRecus(TContexteRequete& r) {
  Generer(r.Liste());
  return true;
}

inline constexpr TRequeteTable REQUETES_LOGINS_ELEVE[] = {
    {0x0220, LU_LOGIN_ELEVE, ModifierLoginRecu<ModifierLoginEleve>, TFormeRequete::Parametre},
    {0x022F, LU_LOGIN_ELEVE, ModifierLoginRecu<ModifierLogin2Eleve>, TFormeRequete::Parametre},
    {0x0221, LU_MOT_DE_PASSE_ELEVE,
     [](TContexteRequete& r) { return ModifierMotDePasseEleve(r.Texte(0), r.U8(1) != 0); },
     TFormeRequete::Parametre},
    {0x0222, {}, [](TContexteRequete& r) { return GenererLoginsEleves(r.Liste(), r.Parametre()), true; },
     TFormeRequete::Liste},
    {0x0223, {}, GenererCreditsRecus<GenererMotsDePasseEleves>, TFormeRequete::Liste},
    {0x0230, {}, GenererCreditsRecus<GenererLogins2Eleves>, TFormeRequete::Liste},
};

}  // namespace

void EnregistrerRequetesLoginsEleve() {
  EnregistrerFamilleLignes(TableEleve(), REQUETES_LOGINS_ELEVE);
}

bool EstLoginEleveUtilise(const std::string& codee) {
  TTableDomaine& t = TableEleve();
  PXi xi = t.Xi();
  // With no open table the answer is "not used", so a generator keeps its first candidate.
  if (xi == nullptr) return false;
  // Read before the search, which moves the table off this student; `position` puts it back on
  // return.
  const uint32_t moi = t.NumeroCourant();
  TTableDomaine::TPosition position(t);
  // Key 11 orders the students by decoded login 1: the equal ones follow the lower bound.
  EcrireTexteCourt(xi + offsetof(TArticleEleve, Login), 36, codee);
  RechercherXi(xi, 11);
  // The walk skips the current student's own record, so giving a student the login he already has
  // is no conflict. The first different login ends the run of equal ones, and with it the search.
  for (bool positionne = StatutXi > 0; positionne; positionne = LireSuivantXi(xi, 11)) {
    if (TCustomCodage::ComparerChainesCodees(EleveCourant().Login.Lire(), codee) != 0) return false;
    if (t.NumeroCourant() != moi) return true;
  }
  return false;
}

std::string TexteLoginNomPrenom(const std::string& nomBrut, const std::string& prenom) {
  const std::string nom = TexteDeLogin(nomBrut);
  // This return also keeps 5 - nom.size() below from wrapping. "Li" and "Jean" give "LIJEA"; "Li"
  // and "Al" give "LIAL" plus a digit.
  if (nom.size() > 4) return nom;
  return CompleterParChiffres(nom + TexteDeLogin(prenom).substr(0, 5 - nom.size()));
}

std::string TexteLoginCourtNomPrenom(const std::string& nom, const std::string& prenom) {
  // "Martin" and "Jean" give "MARJE"; "Li" and "Jean" give "LIJE" plus one digit, since a short
  // name is not made up from the first name here.
  return CompleterParChiffres(TexteDeLogin(nom).substr(0, 3) + TexteDeLogin(prenom).substr(0, 2));
}

std::string CoderLoginCourt(const std::string& texte) {
  // The cut applies to the coded text, not the clear one, so the result fits the 36-character
  // field.
  return TLogin::CoderTexte(texte).substr(0, LONGUEUR_LOGIN_CODE);
}

std::string LoginCodeUnique(const std::string& texte, const std::function<bool(const std::string&)>& estUtilise) {
  std::string login = CoderLoginCourt(texte);
  // The suffix goes on the original text, not on the previous candidate: MARTIN, MARTIN1, MARTIN2.
  for (int32_t i = 1; i <= ESSAIS_LOGIN && estUtilise(login); ++i)
    login = CoderLoginCourt(TMethodesChaine::EnMajuscules(texte) + std::to_string(i));
  return login;
}

void GenererLoginEleve(std::string& codee) {
  codee = LoginCodeUnique(TexteLoginNomPrenom(EleveCourant().Nom.Lire(), EleveCourant().Prenom.Lire()),
                          LoginEleveUtilise);
}

void GenererLoginCourtEleve(std::string& codee) {
  codee = LoginCodeUnique(TexteLoginCourtNomPrenom(EleveCourant().Nom.Lire(), EleveCourant().Prenom.Lire()),
                          LoginEleveUtilise);
}

std::string LoginAleatoireUnique(const std::function<bool(const std::string&)>& estUtilise) {
  std::string codee = CoderLoginCourt(TCustomCodage::GenererCodeAleatoire(5, true, false, false));
  // Each retry draws a whole new text, so no suffix reveals that an earlier draw was taken.
  for (int32_t i = 1; i <= ESSAIS_LOGIN && estUtilise(codee); ++i)
    codee = CoderLoginCourt(TCustomCodage::GenererCodeAleatoire(5, true, false, false));
  return codee;
}

void GenererLoginAleatoireEleve(std::string& codee) { codee = LoginAleatoireUnique(EstLoginEleveUtilise); }

void GenererLogin2Eleve(std::string& codee) {
  // No uniqueness test here, unlike login 1.
  codee = CoderLoginCourt(TCustomCodage::GenererCodeAleatoire(16, true, true, false));
}

std::string GenererMotDePasseAleatoireEleve(int32_t longueur) {
  return TCustomCodage::GenererCodeAleatoire(longueur, true, true, false);
}

bool ModifierLoginEleve(const std::string& codee) {
  // Tested again even for generated logins, because this is also the entry point for a login typed
  // by a client.
  if (EstLoginEleveUtilise(codee)) return false;
  TTexteCourt<36> login;
  login.Ecrire(codee);
  return TableEleve().ModifierChamp(C::Login, &login, 0x0220);
}

bool ModifierMotDePasseEleve(const std::string& codee, bool choisi) {
  TTableDomaine& t = TableEleve();
  if (t.Xi() == nullptr || !t.Existe(t.NumeroCourant())) return false;
  // Works on a copy of the whole record so that the password and its flag reach the table in a
  // single write; the existence test above ensures there is a record to copy.
  TArticleEleve a = EleveCourant();
  a.MotDePasse.Ecrire(codee);
  a.MotDePasseChoisi = choisi ? 1 : 0;
  return t.ModifierArticle(reinterpret_cast<const uint8_t*>(&a), 0x0221);
}

bool ModifierLogin2Eleve(const std::string& codee) {
  TTexteCourt<36> login;
  login.Ecrire(codee);
  return TableEleve().ModifierChamp(C::Login2, &login, 0x022F);
}

void GenererLoginsEleves(TListeNumeros& liste, uint32_t sorte) {
  GenererPourEleves(liste, 0x0222, [sorte] {
    void (*generer[])(std::string&) = {GenererLoginEleve, GenererLoginCourtEleve, GenererLoginAleatoireEleve};
    // Must stay ahead of the indexing below: the array has three entries and `sorte` may come from
    // a request.
    if (sorte > 2) return;
    std::string login;
    generer[sorte](login);
    // The result is ignored: a refused login leaves the old one in place, and the list goes on to
    // the next student.
    ModifierLoginEleve(login);
  });
}

void GenererMotsDePasseEleves(TListeNumeros& liste) {
  GenererPourEleves(liste, 0x0223, [] {
    // The clear password exists only within this call; false records that the student did not
    // choose it.
    ModifierMotDePasseEleve(TMotDePasse::CoderTexte(GenererMotDePasseAleatoireEleve(6)), false);
  });
}

void GenererLogins2Eleves(TListeNumeros& liste) {
  GenererPourEleves(liste, 0x0230, [] {
    std::string login;
    GenererLogin2Eleve(login);
    ModifierLogin2Eleve(login);
  });
}

std::string DonnerLoginEleve() { return TCustomCodage::DecoderTexte(EleveCourant().Login.Lire()); }
std::string DonnerLogin2Eleve() { return TCustomCodage::DecoderTexte(EleveCourant().Login2.Lire()); }
std::string DonnerMotDePasseEleve() { return TCustomCodage::DecoderTexte(EleveCourant().MotDePasse.Lire()); }
bool EstMotDePasseChoisiEleve() { return EleveCourant().MotDePasseChoisi != 0; }

bool ModifierMotDePasseWebEleve(const std::string& ancien, const std::string& nouveau) {
  const auto minuscules = [](std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // accented bytes can have.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  if (!TableEleve().Existe(TableEleve().NumeroCourant())) return false;
  // Case is ignored because the new password is stored in capitals: a student who chose "Soleil"
  // has "SOLEIL" on record and can still type it either way.
  if (minuscules(ancien) != minuscules(DonnerMotDePasseEleve())) return false;
  if (minuscules(nouveau) == minuscules(DonnerLoginEleve())) return false;
  return ModifierMotDePasseEleve(TMotDePasse::CoderTexte(TMethodesChaine::EnMajuscules(nouveau)), true);
}

}  // namespace korvale

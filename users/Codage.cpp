#include "users/Codage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>

#include "foundation/objects/Formatter.h"
#include "foundation/system/ComparateursTraduits.h"
#include "foundation/text/ComparaisonChaines.h"
#include "network/orders/VclRadirir.h"
#include "network/transport/Cryptageclientserveur.h"
#include "network/transport/HorlogeTransport.h"
#include "platform/BaseRegistre.h"
#include "users/Cryptage.h"
#include "users/HorlogeCodage.h"
#include "users/Login.h"
#include "users/MotDePasse.h"
#include "users/NombreAleatoire.h"

namespace korvale {

namespace {

TParametresCodage& Parametres() {
  static TParametresCodage parametres;
  return parametres;
}

// The last time stamp used as a prefix: two codings within the clock's resolution still get
// two different prefixes.
uint32_t& DernierHorodatage() {
  static uint32_t dernier = 0;
  return dernier;
}

const IHorlogeMurale* g_horlogeCodage = nullptr;

}  // namespace

const TParametresCodage& DonnerParametresCodage() { return Parametres(); }

void DefinirHorlogeCodage(const IHorlogeMurale* horloge) {
  g_horlogeCodage = horloge;
  DernierHorodatage() = 0;
}

bool DefinirParametresCodage(const TParametresCodage& parametres) {
  if (parametres.CleCodage.size() < 4 || parametres.CleLogin.size() < 4) return false;
  Parametres() = parametres;
  // The identification keys of the transport stand for an empty password with this same text.
  MotDePasseParDefautIdentification = parametres.MotDePasseParDefaut;
  return true;
}

void ChargerParametresCodage(TBaseRegistre& registre) {
  static const std::string chemin = "Software\\Belcroft\\KORVALE\\Codage";
  TParametresCodage p = Parametres();
  for (int i = 0; i < 4; ++i) {
    uint32_t v = 0;
    if (registre.LireEntier(TRuche::Machine, chemin, "ValeurInitiale" + std::to_string(i + 1), v) ==
        TStatutRegistre::srOk)
      p.ValeursInitiales[static_cast<size_t>(i)] = static_cast<uint16_t>(v);
  }
  std::string texte;
  if (registre.LireChaine(TRuche::Machine, chemin, "CleCodage", texte) == TStatutRegistre::srOk) p.CleCodage = texte;
  if (registre.LireChaine(TRuche::Machine, chemin, "CleLogin", texte) == TStatutRegistre::srOk) p.CleLogin = texte;
  if (registre.LireChaine(TRuche::Machine, chemin, "MotDePasseParDefaut", texte) == TStatutRegistre::srOk &&
      !texte.empty())
    p.MotDePasseParDefaut = texte;
  DefinirParametresCodage(p);
}

TCustomCodage::TCustomCodage(bool temporaire, IInterface* conteneur, bool detruireAZero)
    : TObjetSerialisable(temporaire, conteneur, detruireAZero), Valeur(CoderTexte(std::string())) {}

TCustomCodage::TCustomCodage(const std::string& clair)
    : TObjetSerialisable(false, nullptr, false), Valeur(CoderTexte(clair)) {}

TCustomCodage::TCustomCodage(TValeurDonnee, std::string valeur, bool temporaire, IInterface* conteneur,
                             bool detruireAZero)
    : TObjetSerialisable(temporaire, conteneur, detruireAZero), Valeur(std::move(valeur)) {}

bool TCustomCodage::DonnerInterface(const TGUID& iid, IInterface*& sortie) {
  return OffrirInterface<IComparable>(this, iid, sortie) || TObjetSerialisable::DonnerInterface(iid, sortie);
}

void TCustomCodage::Ecrire(IFormatter& formatter, TModeSerialisation /*mode*/) { formatter.EcrireString(Valeur); }

void TCustomCodage::Lire(IFormatter& formatter, TModeSerialisation /*mode*/) {
  Valeur.clear();
  std::string lue;
  if (formatter.LireString(lue) >= 0) Valeur = std::move(lue);
}

std::string TCustomCodage::CoderAvec(const std::string& clair, const std::string& cleDonnee, int32_t longueur) {
  std::string cle = cleDonnee;
  if (cle.size() < 4) cle.append(4 - cle.size(), ' ');
  const double horodatage = (g_horlogeCodage ? *g_horlogeCodage : HorlogeMuraleSysteme()).Maintenant();
  uint32_t bas = static_cast<uint32_t>(std::bit_cast<uint64_t>(horodatage));
  if (bas == DernierHorodatage()) ++bas;
  DernierHorodatage() = bas;
  std::string k;
  for (int i = 0; i < 4; ++i) k += static_cast<char>((bas >> (8 * i)) & 0xFF);
  k += cle.substr(4);
  k += cle;
  std::string t;
  TEncryption::Crypter(k, 4, t);
  const std::string prefixe = t.substr(4, 4);

  const std::string jour = std::to_string(static_cast<int64_t>(std::trunc(horodatage)));
  const std::string date = std::to_string(static_cast<int64_t>(std::floor(horodatage)));
  const size_t total = static_cast<size_t>(longueur) + 4;
  std::string s = prefixe + clair + '\0' + jour + date + jour + jour + jour + date;
  // A short text leaves the value short of its length (an empty login): the filler goes on, so
  // every value has its full length. Only what precedes the NUL is ever read back.
  while (s.size() < total) s += jour;
  s.resize(total);
  std::string codee;
  TEncryption::Crypter(s, 4, codee);
  return codee;
}

std::string TCustomCodage::CoderTexte(const std::string& clair, const std::string& cle) {
  return CoderAvec(clair, cle.empty() ? DonnerParametresCodage().CleCodage : cle, 12);
}

std::string TCustomCodage::CoderTexteEntier(const std::string& clair) {
  return CoderAvec(clair, DonnerParametresCodage().CleCodage, std::max<int32_t>(12, static_cast<int32_t>(clair.size())));
}

std::string TCustomCodage::DecoderTexte(const std::string& codee) {
  if (codee.empty()) return std::string();
  std::string s;
  TEncryption::Crypter(codee, 4, s);
  if (s.size() <= 4) return std::string();
  const size_t fin = s.find('\0', 4);
  return s.substr(4, fin == std::string::npos ? std::string::npos : fin - 4);
}

void TCustomCodage::Coder(const std::string& clair, const std::string& cle, std::string& codee) const {
  codee = CoderTexte(clair, cle);
}

void TCustomCodage::Decoder(const std::string& codee, std::string& clair) const { clair = DecoderTexte(codee); }

std::string TCustomCodage::DonnerTexte() const {
  std::string clair;
  DonnerTexte(clair);
  return clair;
}

void TCustomCodage::ModifierTexte(const std::string& clair) { Coder(clair, std::string(), Valeur); }

void TCustomCodage::ModifierValeurCodee(const std::string& codee) {
  if (codee != Valeur) Valeur = codee;
}

void TCustomCodage::AffecterOctetsCodes(const uint8_t* octets, int32_t haut) {
  const size_t total = static_cast<size_t>(LongueurCodee()) + 4;
  Valeur.assign(total, '\0');
  if (!octets || haut < 0) return;
  const size_t n = std::min(total, static_cast<size_t>(haut) + 1);
  for (size_t i = 0; i < n; ++i) Valeur[i] = static_cast<char>(octets[i]);
}

int8_t TCustomCodage::Comparer(TObject* autre, int32_t /*option*/) {
  auto* c = dynamic_cast<TCustomCodage*>(autre);
  if (!c) return 2;
  return static_cast<int8_t>(ComparerTextesAvecCasse(DonnerTexte(), c->DonnerTexte()));
}

std::string TCustomCodage::LireChaineCodee(const uint8_t* octets, int32_t haut) {
  if (!octets || haut < 0) return std::string();
  return std::string(reinterpret_cast<const char*>(octets), static_cast<size_t>(haut) + 1);
}

std::string TCustomCodage::GenererCodeAleatoire(int32_t longueur, bool sansRepetition, bool avecChiffres,
                                                bool avecMinuscules) {
  std::string alphabet = "ABCDEFHJKMNPQRSTUVWXYZ";
  if (avecChiffres) alphabet += "2345789";
  if (avecMinuscules) alphabet += "abcdefhjkmnpqrstuvwxyz";
  const bool unique = sansRepetition && longueur < static_cast<int32_t>(alphabet.size());
  std::string code;
  while (static_cast<int32_t>(code.size()) < longueur) {
    uint8_t indice = 0;
    TirerOctetsAleatoires(&indice, 1, static_cast<uint8_t>(alphabet.size() - 1));
    const char c = alphabet[indice];
    if (unique && code.find(c) != std::string::npos) continue;
    code += c;
  }
  return code;
}

int32_t TCustomCodage::ComparerChainesCodees(const std::string& a, const std::string& b) {
  if (a.empty()) return b.empty() ? 0 : -1;
  if (b.empty()) return 1;
  return ComparerTextesAvecCasse(DecoderTexte(a), DecoderTexte(b));
}

namespace logins_codes {
// The clear texts of the coded logins met, per thread: a key of coded logins compares each record
// with many others (the keys built after a read sort a whole table), and a coded text's clear
// text depends on its bytes alone. Logins only: the comparer of other coded values decodes each
// time. The memory starts again past this many texts.
constexpr size_t LOGINS_GARDES = size_t{1} << 16;
thread_local std::unordered_map<std::string, std::string> g_logins;

const std::string& LoginDecode(const std::string& codee) {
  auto it = g_logins.find(codee);
  if (it == g_logins.end()) it = g_logins.emplace(codee, TCustomCodage::DecoderTexte(codee)).first;
  return it->second;
}


// The coded text of a key field: a length byte then the text, within the field's width.
std::string TexteChampCode(const void* champ, int32_t longueur) {
  const size_t maximum = longueur > 0 ? static_cast<size_t>(longueur) - 1 : 255;
  const auto* o = static_cast<const uint8_t*>(champ);
  return std::string(reinterpret_cast<const char*>(o + 1), std::min<size_t>(o[0], maximum));
}
}  // namespace logins_codes

int32_t ComparerLoginsCodes(const void* premier, const void* second, int32_t longueur) {
  const std::string a = logins_codes::TexteChampCode(premier, longueur),
                    b = logins_codes::TexteChampCode(second, longueur);
  if (a.empty()) return b.empty() ? 0 : -1;
  if (b.empty()) return 1;
  // Both looked up after the clearing, so the first text's place stays valid.
  if (logins_codes::g_logins.size() + 2 > logins_codes::LOGINS_GARDES) logins_codes::g_logins.clear();
  return ComparerTextesAvecCasse(logins_codes::LoginDecode(a), logins_codes::LoginDecode(b));
}

namespace {
// The text form of the login comparer: nothing for an empty value, else a mark then the clear
// text, so that empty values still order first whatever a coded value decodes to.
void TraduireLoginCode(const void* champ, int32_t longueur, std::string& texte) {
  const std::string codee = logins_codes::TexteChampCode(champ, longueur);
  texte.clear();
  if (codee.empty()) return;
  texte = '\x01';
  texte += TCustomCodage::DecoderTexte(codee);
}

int32_t ComparerLoginsTraduits(const std::string& a, const std::string& b) {
  if (a.empty()) return b.empty() ? 0 : -1;
  if (b.empty()) return 1;
  return ComparerTextesAvecCasse(std::string_view(a).substr(1), std::string_view(b).substr(1));
}

[[maybe_unused]] const bool g_loginsTraduits =
    (EnregistrerComparateurTraduit(ComparerLoginsCodes, {TraduireLoginCode, ComparerLoginsTraduits}), true);

int32_t ComparerChainesCodeesAuPlus(const void* premier, const void* second, int32_t longueur, int32_t caracteres) {
  return ComparerLoginsCodes(premier, second, longueur > 0 ? std::min(longueur, caracteres + 1) : caracteres + 1);
}
}  // namespace

int32_t ComparerChainesCodees16(const void* premier, const void* second, int32_t longueur) {
  return ComparerChainesCodeesAuPlus(premier, second, longueur, 16);
}
int32_t ComparerChainesCodees36(const void* premier, const void* second, int32_t longueur) {
  return ComparerChainesCodeesAuPlus(premier, second, longueur, 36);
}

std::string TCustomCodage::DonnerMotDePasseParDefaut() { return DonnerParametresCodage().MotDePasseParDefaut; }

bool TCustomCodage::EstMotDePasseParDefaut(const std::string& codee) {
  return DecoderTexte(codee) == DonnerMotDePasseParDefaut();
}

bool TCustomCodage::EstValeurParDefaut() const { return DonnerTexte() == DonnerMotDePasseParDefaut(); }

void InitialiserCodage() {
  TNombreAleatoire::Initialiser(std::string());
  TObjetSerialisable::DonnerMetaInfo(TCustomCodage::ClasseStatique());
  TObjetSerialisable::DonnerMetaInfo(TLogin::ClasseStatique());
  TObjetSerialisable::DonnerMetaInfo(TMotDePasse::ClasseStatique());
}

}  // namespace korvale

#include "foundation/text/EntiteSgml.h"

#include "foundation/objects/FinsDeLigne.h"

#include "foundation/text/HooksTraduction.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {

namespace {

struct TEntite {
  uint32_t code;
  const char* reference;
};

// The character entity references of HTML 4.01 (Latin-1, symbols, special).
constexpr TEntite kEntitesHtml[] = {
    {34, "&quot;"}, {38, "&amp;"}, {60, "&lt;"}, {62, "&gt;"}, {160, "&nbsp;"}, {161, "&iexcl;"},
    {162, "&cent;"}, {163, "&pound;"}, {164, "&curren;"}, {165, "&yen;"}, {166, "&brvbar;"}, {167, "&sect;"},
    {168, "&uml;"}, {169, "&copy;"}, {170, "&ordf;"}, {171, "&laquo;"}, {172, "&not;"}, {173, "&shy;"},
    {174, "&reg;"}, {175, "&macr;"}, {176, "&deg;"}, {177, "&plusmn;"}, {178, "&sup2;"}, {179, "&sup3;"},
    {180, "&acute;"}, {181, "&micro;"}, {182, "&para;"}, {183, "&middot;"}, {184, "&cedil;"}, {185, "&sup1;"},
    {186, "&ordm;"}, {187, "&raquo;"}, {188, "&frac14;"}, {189, "&frac12;"}, {190, "&frac34;"}, {191, "&iquest;"},
    {192, "&Agrave;"}, {193, "&Aacute;"}, {194, "&Acirc;"}, {195, "&Atilde;"}, {196, "&Auml;"}, {197, "&Aring;"},
    {198, "&AElig;"}, {199, "&Ccedil;"}, {200, "&Egrave;"}, {201, "&Eacute;"}, {202, "&Ecirc;"}, {203, "&Euml;"},
    {204, "&Igrave;"}, {205, "&Iacute;"}, {206, "&Icirc;"}, {207, "&Iuml;"}, {208, "&ETH;"}, {209, "&Ntilde;"},
    {210, "&Ograve;"}, {211, "&Oacute;"}, {212, "&Ocirc;"}, {213, "&Otilde;"}, {214, "&Ouml;"}, {215, "&times;"},
    {216, "&Oslash;"}, {217, "&Ugrave;"}, {218, "&Uacute;"}, {219, "&Ucirc;"}, {220, "&Uuml;"}, {221, "&Yacute;"},
    {222, "&THORN;"}, {223, "&szlig;"}, {224, "&agrave;"}, {225, "&aacute;"}, {226, "&acirc;"}, {227, "&atilde;"},
    {228, "&auml;"}, {229, "&aring;"}, {230, "&aelig;"}, {231, "&ccedil;"}, {232, "&egrave;"}, {233, "&eacute;"},
    {234, "&ecirc;"}, {235, "&euml;"}, {236, "&igrave;"}, {237, "&iacute;"}, {238, "&icirc;"}, {239, "&iuml;"},
    {240, "&eth;"}, {241, "&ntilde;"}, {242, "&ograve;"}, {243, "&oacute;"}, {244, "&ocirc;"}, {245, "&otilde;"},
    {246, "&ouml;"}, {247, "&divide;"}, {248, "&oslash;"}, {249, "&ugrave;"}, {250, "&uacute;"}, {251, "&ucirc;"},
    {252, "&uuml;"}, {253, "&yacute;"}, {254, "&thorn;"}, {255, "&yuml;"}, {338, "&OElig;"}, {339, "&oelig;"},
    {352, "&Scaron;"}, {353, "&scaron;"}, {376, "&Yuml;"}, {402, "&fnof;"}, {710, "&circ;"}, {732, "&tilde;"},
    {913, "&Alpha;"}, {914, "&Beta;"}, {915, "&Gamma;"}, {916, "&Delta;"}, {917, "&Epsilon;"}, {918, "&Zeta;"},
    {919, "&Eta;"}, {920, "&Theta;"}, {921, "&Iota;"}, {922, "&Kappa;"}, {923, "&Lambda;"}, {924, "&Mu;"},
    {925, "&Nu;"}, {926, "&Xi;"}, {927, "&Omicron;"}, {928, "&Pi;"}, {929, "&Rho;"}, {931, "&Sigma;"},
    {932, "&Tau;"}, {933, "&Upsilon;"}, {934, "&Phi;"}, {935, "&Chi;"}, {936, "&Psi;"}, {937, "&Omega;"},
    {945, "&alpha;"}, {946, "&beta;"}, {947, "&gamma;"}, {948, "&delta;"}, {949, "&epsilon;"}, {950, "&zeta;"},
    {951, "&eta;"}, {952, "&theta;"}, {953, "&iota;"}, {954, "&kappa;"}, {955, "&lambda;"}, {956, "&mu;"},
    {957, "&nu;"}, {958, "&xi;"}, {959, "&omicron;"}, {960, "&pi;"}, {961, "&rho;"}, {962, "&sigmaf;"},
    {963, "&sigma;"}, {964, "&tau;"}, {965, "&upsilon;"}, {966, "&phi;"}, {967, "&chi;"}, {968, "&psi;"},
    {969, "&omega;"}, {977, "&thetasym;"}, {978, "&upsih;"}, {982, "&piv;"}, {8194, "&ensp;"}, {8195, "&emsp;"},
    {8201, "&thinsp;"}, {8204, "&zwnj;"}, {8205, "&zwj;"}, {8206, "&lrm;"}, {8207, "&rlm;"}, {8211, "&ndash;"},
    {8212, "&mdash;"}, {8216, "&lsquo;"}, {8217, "&rsquo;"}, {8218, "&sbquo;"}, {8220, "&ldquo;"}, {8221, "&rdquo;"},
    {8222, "&bdquo;"}, {8224, "&dagger;"}, {8225, "&Dagger;"}, {8226, "&bull;"}, {8230, "&hellip;"}, {8240, "&permil;"},
    {8242, "&prime;"}, {8243, "&Prime;"}, {8249, "&lsaquo;"}, {8250, "&rsaquo;"}, {8254, "&oline;"}, {8260, "&frasl;"},
    {8364, "&euro;"}, {8465, "&image;"}, {8472, "&weierp;"}, {8476, "&real;"}, {8482, "&trade;"}, {8501, "&alefsym;"},
    {8592, "&larr;"}, {8593, "&uarr;"}, {8594, "&rarr;"}, {8595, "&darr;"}, {8596, "&harr;"}, {8629, "&crarr;"},
    {8656, "&lArr;"}, {8657, "&uArr;"}, {8658, "&rArr;"}, {8659, "&dArr;"}, {8660, "&hArr;"}, {8704, "&forall;"},
    {8706, "&part;"}, {8707, "&exist;"}, {8709, "&empty;"}, {8711, "&nabla;"}, {8712, "&isin;"}, {8713, "&notin;"},
    {8715, "&ni;"}, {8719, "&prod;"}, {8721, "&sum;"}, {8722, "&minus;"}, {8727, "&lowast;"}, {8730, "&radic;"},
    {8733, "&prop;"}, {8734, "&infin;"}, {8736, "&ang;"}, {8743, "&and;"}, {8744, "&or;"}, {8745, "&cap;"},
    {8746, "&cup;"}, {8747, "&int;"}, {8756, "&there4;"}, {8764, "&sim;"}, {8773, "&cong;"}, {8776, "&asymp;"},
    {8800, "&ne;"}, {8801, "&equiv;"}, {8804, "&le;"}, {8805, "&ge;"}, {8834, "&sub;"}, {8835, "&sup;"},
    {8836, "&nsub;"}, {8838, "&sube;"}, {8839, "&supe;"}, {8853, "&oplus;"}, {8855, "&otimes;"}, {8869, "&perp;"},
    {8901, "&sdot;"}, {8968, "&lceil;"}, {8969, "&rceil;"}, {8970, "&lfloor;"}, {8971, "&rfloor;"}, {9001, "&lang;"},
    {9002, "&rang;"}, {9674, "&loz;"}, {9824, "&spades;"}, {9827, "&clubs;"}, {9829, "&hearts;"}, {9830, "&diams;"},
};

[[noreturn]] void NonTerminee(const std::string& texte, size_t position) {
  throw EConvertError(
      FormaterRessource(EntiteSgml_RS_EntiteNonTerminee_SD, {texte, static_cast<int64_t>(position + 1)}));
}

// The code between "&#" and ";", from 0 to 65535.
uint32_t LireNumero(const std::string& texte, size_t debut, size_t fin, size_t positionEsperluette) {
  const std::string chiffres = texte.substr(debut, fin - debut);
  bool valide = !chiffres.empty() && chiffres.size() <= 5;
  uint32_t n = 0;
  for (char c : chiffres) {
    if (c < '0' || c > '9') valide = false;
    n = n * 10 + static_cast<uint32_t>(c - '0');
  }
  if (!valide || n > 65535)
    throw EConvertError(FormaterRessource(EntiteSgml_RS_EntiteHorsBorne_SSD,
                                          {chiffres, texte, static_cast<int64_t>(positionEsperluette + 1)}));
  return n;
}

}  // namespace

// ---------------------------------------------------------------- tables

TEntitesSgml::TEntitesSgml() {
  Affecter(34, "&quot;");
  Affecter(38, "&amp;");
  Affecter(60, "&lt;");
  Affecter(62, "&gt;");
}

TEntitesHtml::TEntitesHtml() {
  for (const TEntite& e : kEntitesHtml) Affecter(e.code, e.reference);
}

const TEntitesHtml* DonnerEntitesHtml() {
  static const TEntitesHtml table;
  return &table;
}

// ---------------------------------------------------------------- conversions

std::string EntitesNommeesVersNumeriques(const std::string& texte, const TEntitesSgml* entites) {
  if (!entites) entites = DonnerEntitesHtml();
  std::string sortie;
  size_t copie = 0, recherche = 0;
  for (;;) {
    size_t a = texte.find('&', recherche);
    if (a == std::string::npos) {
      sortie.append(texte, copie, std::string::npos);
      return sortie;
    }
    size_t s = texte.find(';', a + 1);
    if (s == std::string::npos) NonTerminee(texte, a);
    if (a + 1 < texte.size() && texte[a + 1] == '#') {
      LireNumero(texte, a + 2, s, a);  // valid: kept as it is
    } else {
      const std::string reference = texte.substr(a, s - a + 1);
      uint32_t code;
      if (!entites->ChercherCode(reference, code))
        throw EConvertError(FormaterRessource(EntiteSgml_RS_EntiteInconnue_S, {reference}));
      sortie.append(texte, copie, a - copie);
      sortie += "&#" + std::to_string(code) + ";";
      copie = s + 1;
    }
    recherche = s + 1;
  }
}

std::string EntitesNumeriquesVersNommees(const std::string& texte, const TEntitesSgml* entites) {
  if (!entites) entites = DonnerEntitesHtml();
  std::string sortie;
  size_t copie = 0, recherche = 0;
  for (;;) {
    size_t a = texte.find("&#", recherche);
    if (a == std::string::npos) {
      sortie.append(texte, copie, std::string::npos);
      return sortie;
    }
    size_t s = texte.find(';', a + 2);
    if (s == std::string::npos) NonTerminee(texte, a);
    uint32_t code = LireNumero(texte, a + 2, s, a);
    const std::string& nom = entites->Donner(code);
    if (!nom.empty()) {
      sortie.append(texte, copie, a - copie);
      sortie += nom;
      copie = s + 1;
    }
    recherche = s + 1;
  }
}

std::u16string EntitesNumeriquesVersNommeesWide(const std::u16string& texte, const TEntitesSgml* entites) {
  return DecoderUTF8(EntitesNumeriquesVersNommees(EncoderUTF8(texte), entites));
}

std::string EncoderEntitesDeBase(const std::string& texte, bool guillemets) {
  std::string r = RemplacerTout(RemplacerTout(RemplacerTout(texte, "&", "&amp;"), "<", "&lt;"), ">", "&gt;");
  return guillemets ? RemplacerTout(r, "\"", "&quot;") : r;
}

std::string DecoderEntitesDeBase(const std::string& texte) {
  return RemplacerTout(RemplacerTout(RemplacerTout(RemplacerTout(texte, "&amp;", "&"), "&lt;", "<"), "&gt;", ">"), "&quot;", "\"");
}

// ---------------------------------------------------------------- fragments

const TEntitesSgml* TFragmentSgml::Entites() const { return FEntites ? FEntites : DonnerEntitesHtml(); }

std::u16string TFragmentSgml::PageDeCodeVersWide(const std::string& texte, int32_t pageDeCode) const {
  std::u16string w = korvale::PageDeCodeVersWide(EntitesNommeesVersNumeriques(texte, Entites()), pageDeCode);
  std::u16string r;
  r.reserve(w.size());
  bool garde = false;
  for (size_t i = 0; i < w.size(); ++i) {
    if (w[i] == u'&' && i + 1 < w.size() && w[i + 1] == u'#') {
      size_t j = i + 2;
      uint32_t n = 0;
      while (j < w.size() && j < i + 8 && w[j] >= u'0' && w[j] <= u'9') n = n * 10 + (w[j++] - u'0');
      if (j > i + 2 && j < w.size() && w[j] == u';' && n <= 65535) {
        if (n > 127) {
          r += static_cast<char16_t>(n);
        } else {
          r.append(w, i, j - i + 1);
          garde = true;
        }
        i = j;
        continue;
      }
    }
    r += w[i];
  }
  return garde ? EntitesNumeriquesVersNommeesWide(r, Entites()) : r;
}

std::string TFragmentSgml::WideVersPageDeCode(const std::u16string& texte, int32_t pageDeCode) const {
  std::u16string w = texte;
  std::string page;
  for (;;) {
    page = korvale::WideVersPageDeCode(w, pageDeCode);
    std::u16string retour = korvale::PageDeCodeVersWide(page, pageDeCode);
    if (retour == w) break;
    size_t i = 0;
    while (i < w.size() && i < retour.size() && w[i] == retour[i]) ++i;
    if (i >= w.size()) break;  // the round trip only added: nothing left to replace
    const char16_t c = w[i];
    // A reference is made of ASCII: a code page that cannot hold ASCII cannot be helped.
    if (c < 0x80) break;
    const std::u16string reference = DecoderUTF8("&#" + std::to_string(static_cast<uint32_t>(c)) + ";");
    std::u16string remplace = w.substr(0, i);
    for (size_t k = i; k < w.size(); ++k) {
      if (w[k] == c)
        remplace += reference;
      else
        remplace += w[k];
    }
    w = std::move(remplace);
  }
  return EntitesNumeriquesVersNommees(page, Entites());
}

std::string TFragmentSgml::PageDeCodeVersUTF8(const std::string& texte, int32_t pageDeCode) const {
  return EncoderUTF8(PageDeCodeVersWide(texte, pageDeCode));
}

std::string TFragmentSgml::UTF8VersPageDeCode(const std::string& texte, int32_t pageDeCode) const {
  return WideVersPageDeCode(DecoderUTF8(texte), pageDeCode);
}

void TFragmentSgml::DonnerTexte(std::string& texte) {
  DonnerUTF8(texte);
  texte = DecoderEntitesDeBase(texte);
}

void TFragmentSgml::DonnerTexteEnPageDeCode(int32_t pageDeCode, std::string& texte) {
  DonnerTexte(texte);
  texte = korvale::UTF8VersPageDeCode(texte, pageDeCode);
}

void TNoeudTexteSgml::AffecterTexte(int32_t pageDeCode, const std::string& texte) {
  AffecterEnPageDeCode(pageDeCode, EncoderEntitesDeBase(texte, FGuillemets));
}

}  // namespace korvale

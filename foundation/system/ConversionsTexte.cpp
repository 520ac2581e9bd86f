/*
 * Turns texts into values and back. The readers take tokens off the front of a text they modify,
 * so successive calls walk through it; TexteVersDate is built from such calls. Colour names are
 * read and written from one table. The string set functions pass their work to TEnsembleString,
 * whose ascending order the insertion check and the union rely on.
 */
#include "foundation/system/ConversionsTexte.h"

#include <cstdio>
#include <utility>

#include "foundation/system/MethodesChaine.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/values/TexteNombre.h"

namespace korvale {

void ExtraireJusqua(std::string& texte, const std::string& separateur, std::string& jeton) {
    // The cut is made in the caller's own text, so what follows the zero character is gone for the
    // later calls too.
    size_t zero = texte.find('\0');
    if (zero != std::string::npos) texte.resize(zero);
    TMethodesChaine::ExtraireJeton(texte, separateur, jeton);
}

bool ExtraireChaine(std::string& texte, const std::string& separateur, std::string& jeton) {
    ExtraireJusqua(texte, separateur, jeton);
    return true;
}

bool ExtraireEntier(std::string& texte, const std::string& separateur, int32_t& nombre) {
    std::string jeton;
    ExtraireJusqua(texte, separateur, jeton);
    int32_t n = 0;
    // The token is already taken off the text at this point, so even after a refusal the next call
    // reads the following one.
    if (!LireEntier32(jeton, n) || n < 0) return false;
    nombre = n;
    return true;
}

bool TexteVersBooleen(const std::string& texte) {
    if (texte == "1") return true;
    if (texte.size() != 4) return false;
    std::string m = texte;
    // Raises only the letters a to z, so the result does not depend on the locale.
    for (char& c : m)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return m == "TRUE";
}

std::string BooleenVersTexte(bool b) { return b ? "true" : "false"; }

int32_t TexteVersEntierDef(const std::string& texte) {
    int32_t n = 0;
    return LireEntier32(texte, n) ? n : 0;
}

uint32_t TexteVersCardinalDef(const std::string& texte) {
    int64_t n = 0;
    // Reading on 64 bits accepts the upper half of the unsigned range, such as 4294967295, which a
    // signed 32-bit read would refuse. A negative number wraps: -1 also gives 4294967295.
    return LireEntier64(texte, n) ? static_cast<uint32_t>(static_cast<uint64_t>(n)) : 0u;
}

std::string EntierVersTexteZeros(int32_t nombre, int32_t largeur) {
    bool negatif = nombre < 0;
    std::string chiffres = std::to_string(nombre);
    // Removing the sign from the text, rather than negating the number, also works for the lowest
    // 32-bit integer, which has no positive counterpart.
    if (negatif) chiffres.erase(0, 1);
    // The sign takes one place of the width: -42 on 5 lacks 5 - 2 - 1 = 2 zeros and gives "-0042".
    // A number wider than the width is kept whole.
    int32_t manque = largeur - static_cast<int32_t>(chiffres.size()) - (negatif ? 1 : 0);
    if (manque > 0) chiffres.insert(0, static_cast<size_t>(manque), '0');
    return negatif ? "-" + chiffres : chiffres;
}

std::string DateVersTexte(bool avecHeure, TDateTime date) {
    TDateDecodee d = DecoderDate(date);
    char tampon[48];
    std::snprintf(tampon, sizeof tampon, "%02d/%02d/%02d", d.Jour, d.Mois, d.Annee);
    std::string texte = tampon;
    if (avecHeure) {
        THeureDecodee h = DecoderHeure(date);
        if (h.Heure + h.Minute + h.Seconde != 0) {
            std::snprintf(tampon, sizeof tampon, " %02d:%02d:%02d", h.Heure, h.Minute, h.Seconde);
            texte += tampon;
        }
    }
    return texte;
}

TDateTime TexteVersDate(const std::string& texte, bool avecHeure) {
    std::string reste = texte, partieDate, partieHeure;
    ExtraireChaine(reste, " ", partieDate);
    ExtraireChaine(reste, " ", partieHeure);
    // "." and "/" both become the regional separator, so "5.9.2008" and "5/9/2008" split alike,
    // and the regional separator itself is accepted as typed.
    const std::string sep(1, ReglagesRegionaux().SeparateurDate);
    for (char& c : partieDate)
        if (c == '.' || c == '/') c = sep[0];
    // The results of ExtraireEntier are ignored on purpose of these zeros: a part that is missing
    // or unreadable leaves its variable at 0, as the seconds of "8:30".
    int32_t jour = 0, mois = 0, annee = 0;
    ExtraireEntier(partieDate, sep, jour);
    ExtraireEntier(partieDate, sep, mois);
    ExtraireEntier(partieDate, sep, annee);
    int32_t heures = 0, minutes = 0, secondes = 0;
    if (avecHeure && !partieHeure.empty()) {
        ExtraireEntier(partieHeure, ":", heures);
        ExtraireEntier(partieHeure, ":", minutes);
        ExtraireEntier(partieHeure, ":", secondes);
    }
    return EncoderDate(annee, mois, jour) + EncoderHeure(heures, minutes, secondes, 0);
}

std::string CouleurVersTexteHTML(int32_t couleur) {
    char hexa[16];
    // The digits come out as blue, green, red, and the pairs are then taken from the end: 0x0000FF
    // gives "0000FF", hence "#FF0000".
    std::snprintf(hexa, sizeof hexa, "%06X", static_cast<uint32_t>(couleur));
    std::string t = hexa;
    return "#" + t.substr(4, 2) + t.substr(2, 2) + t.substr(0, 2);
}

namespace {
// Both directions scan this table and stop at the first match, so each value and each name must
// stay unique for a colour to survive being written and read back.
const std::pair<uint32_t, const char*> nomsCouleurs[] = {
        {0x000000, "clBlack"}, {0x000080, "clMaroon"}, {0x008000, "clGreen"},  {0x008080, "clOlive"},
        {0x800000, "clNavy"},  {0x800080, "clPurple"}, {0x808000, "clTeal"},   {0x808080, "clGray"},
        {0xC0C0C0, "clSilver"}, {0x0000FF, "clRed"},   {0x00FF00, "clLime"},   {0x00FFFF, "clYellow"},
        {0xFF0000, "clBlue"},  {0xFF00FF, "clFuchsia"}, {0xFFFF00, "clAqua"},  {0xFFFFFF, "clWhite"}};
}  // namespace

bool TexteVersCouleur(const std::string& texte, uint32_t& couleur) {
    // Names must match exactly, case included, whereas the hexadecimal digits below may be in
    // either case.
    for (const auto& [valeur, nom] : nomsCouleurs)
        if (texte == nom) return couleur = valeur, true;
    // Allows "$" and 1 to 8 digits. Eight digits of 4 bits fill the 32-bit value exactly, so the
    // shifts below never push a digit out.
    if (texte.size() < 2 || texte.size() > 9 || texte[0] != '$') return false;
    uint32_t valeur = 0;
    for (size_t i = 1; i < texte.size(); ++i) {
        const char c = texte[i];
        const int chiffre = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10
                          : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (chiffre < 0) return false;
        valeur = valeur << 4 | uint32_t(chiffre);
    }
    // Stored only once the last digit has passed, which keeps the caller's colour intact on a bad
    // text.
    couleur = valeur;
    return true;
}

std::string CouleurVersTexte(uint32_t couleur) {
    for (const auto& [valeur, nom] : nomsCouleurs)
        if (valeur == couleur) return nom;
    char hexa[16];
    std::snprintf(hexa, sizeof hexa, "$%08X", couleur);
    return hexa;
}

std::string AlignementVersTexte(int32_t alignement) {
    switch (alignement) {
        case 1: return "taRightJustify";
        case 2: return "taCenter";
        // 0 and any value without a case of its own count as left alignment.
        default: return "taLeftJustify";
    }
}

std::string StyleVersTexte(uint8_t style) {
    // Names are joined without a separator, in the order of the bits; a style of 0 gives an empty
    // text.
    std::string texte;
    if (style & 1) texte += "fsBold";
    if (style & 2) texte += "fsItalic";
    if (style & 4) texte += "fsUnderline";
    if (style & 8) texte += "fsStrikeOut";
    return texte;
}

std::string DomaineVersTexteBinaire(const TypeDomaineHebdomadaire& d) {
    std::string texte(52, '0');
    // Weeks count from 1 and characters from 0, so week s is at s - 1.
    for (int32_t s = 1; s <= 52; ++s)
        if (d.Contient(s)) texte[static_cast<size_t>(s - 1)] = '1';
    return texte;
}

void TexteBinaireVersDomaine(const std::string& texte, TypeDomaineHebdomadaire& d) {
    // Starts from an empty domain, so weeks held before do not remain. A short text leaves its
    // missing weeks out, and a character other than "1" counts as absent.
    d = TypeDomaineHebdomadaire{};
    for (int32_t s = 1; s <= 52 && static_cast<size_t>(s) <= texte.size(); ++s)
        if (texte[static_cast<size_t>(s - 1)] == '1') d.Ajouter(s);
}

bool ChercherDansEnsembleString(const TEnsembleString& ensemble, const std::string& chaine,
                                int32_t& indice, int32_t bas) {
    // A negative start is raised to 0 before the search.
    if (bas < 0) bas = 0;
    return ensemble.Find(chaine, bas, indice);
}

bool EstDansEnsembleString(const TEnsembleString& ensemble, const std::string& chaine) {
    return ensemble.Count() > 0 && ensemble.Contains(chaine);
}

bool AjouterDansEnsembleString(TEnsembleString& ensemble, const std::string& chaine) {
    return ensemble.Add(chaine);
}

void InsererDansEnsembleString(TEnsembleString& ensemble, int32_t indice, const std::string& chaine) {
    const int32_t n = ensemble.Count();
    // The string must lie strictly between its two neighbours, which refuses duplicates as well:
    // in {"a", "c"}, index 1 takes "b" but not "c". The range tests come first, so Items is only
    // asked for indexes that exist, and the throw precedes any change.
    if (indice < 0 || indice > n || (indice > 0 && !(ensemble.Items(indice - 1) < chaine)) ||
        (indice < n && !(chaine < ensemble.Items(indice))))
        throw ERangeError(SysConst_SRangeError);
    ensemble.Add(chaine);  // its place is the given index
}

void ViderEnsembleString(TEnsembleString& ensemble) { ensemble.Clear(); }

void UnionEnsemblesString(const TEnsembleString& a, const TEnsembleString& b, TEnsembleString& c) {
    // The union is gathered apart from the sets, so `c` may be the same object as `a` or `b`.
    std::vector<std::string> tout;
    tout.reserve(static_cast<size_t>(a.Count() + b.Count()));
    int32_t i = 0, j = 0;
    while (i < a.Count() || j < b.Count()) {
        // Merges the two sorted sets in one pass, taking the smaller head each time. When the
        // heads are equal, one is copied and both indexes advance: {"a", "c"} and {"b", "c"} give
        // "a", "b", "c".
        if (j >= b.Count() || (i < a.Count() && a.Items(i) < b.Items(j))) {
            tout.push_back(a.Items(i++));
        } else if (i >= a.Count() || b.Items(j) < a.Items(i)) {
            tout.push_back(b.Items(j++));
        } else {
            tout.push_back(a.Items(i++));
            ++j;
        }
    }
    c.AssignSorted(tout);
}

}  // namespace korvale

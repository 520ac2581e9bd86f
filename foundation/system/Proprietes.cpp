/*
 * Stores typed values in a tree of sorted names, where a dotted path leads through nested trees to
 * a value. Reads and writes both split off the first name, find it by binary search and pass the
 * rest of the path to the subtree. The enumerator walks the same structure depth first and
 * rebuilds full paths, while the XML code mirrors it with one element per entry. Sets also have a
 * text form made of numbers and ranges. Names and texts are held in Windows-1252 and converted to
 * UTF-8 only at the XML boundary.
 */
#include "foundation/system/Proprietes.h"
#include "foundation/system/MethodesChaine.h"

#include <libxml/tree.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/text/ChaineUnicode.h"
#include "foundation/text/ComparaisonChaines.h"
#include "foundation/values/TexteNombre.h"
#include "foundation/objects/ExceptionsExecution.h"

namespace korvale {

namespace {

// The position is the numeric value of the kind: Sauver indexes the table with Genre and
// DonnerGenre turns a position back into one. Reordering it would change the meaning of files
// already saved.
const char* const kTags[] = {"Integer", "Cardinal", "Int64", "Extended", "String",
                             "Boolean", "Proprietes", "Set", "Blob", "TDateTime"};

// Names are compared as every name of the system: case-insensitive Windows string sort.
int ComparerNoms(const std::string& a, const std::string& b) { return ComparerTextesSansCasse(a, b); }

// Cuts at the first dot: "a.b.c" gives "a" and "b.c", and a single name leaves reste empty. Each
// level of the tree calls this on what remains, so "a..b" is refused one level down, where the
// rest starts with a dot.
void SeparerCheminPropriete(const std::string& chemin, std::string& tete, std::string& reste) {
    if (!chemin.empty() && chemin[0] == '.')
        throw EExceptionProprietePathInvalide("S\xE9parateur \".\" mal plac\xE9 dans \"" + chemin +
                                              "\"");
    size_t p = chemin.find('.');
    if (p == std::string::npos) {
        tete = chemin;
        reste.clear();
    } else {
        tete = chemin.substr(0, p);
        reste = chemin.substr(p + 1);
    }
}

// Windows-1252 <-> UTF-8 for the XML side.
std::string VersUtf8(const std::string& t) { return PageDeCodeVersUTF8(t, 1252); }
std::string DepuisUtf8(const std::string& t) { return UTF8VersPageDeCode(t, 1252); }

// High half of the byte first, in capitals: 0x2F gives "2F".
std::string Hexa(const uint8_t* octets, size_t n) {
    static const char chiffres[] = "0123456789ABCDEF";
    std::string t;
    t.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        t += chiffres[octets[i] >> 4];
        t += chiffres[octets[i] & 15];
    }
    return t;
}

int ValeurHexa(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Takes the digits two by two, high half first, so "2F" gives 2 * 16 + 15 = 47. ValeurHexa reports
// a character that is not a digit as -1, which stops the reading with an exception.
std::vector<uint8_t> LireHexa(const std::string& texte) {
    std::vector<uint8_t> octets;
    for (size_t i = 0; i + 1 < texte.size(); i += 2) {
        int h = ValeurHexa(texte[i]), l = ValeurHexa(texte[i + 1]);
        if (h < 0 || l < 0) throw EConvertError("'" + texte + "' n'est pas un texte hexad\xE9" "cimal correct");
        octets.push_back(static_cast<uint8_t>(h * 16 + l));
    }
    return octets;
}

// libxml2 returns an allocated copy that the caller must release, hence the xmlFree once the text
// is in a string. A missing attribute and an empty one both come back as an empty text.
std::string Attribut(xmlNode* n, const char* nom) {
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nom));
    if (v == nullptr) return {};
    std::string t = reinterpret_cast<const char*>(v);
    xmlFree(v);
    return DepuisUtf8(t);
}

std::string Texte(xmlNode* n) {
    xmlChar* v = xmlNodeGetContent(n);
    if (v == nullptr) return {};
    std::string t = reinterpret_cast<const char*>(v);
    xmlFree(v);
    return DepuisUtf8(t);
}

[[noreturn]] void ErreurConversion(const std::string& texte) {
    throw EConvertError("'" + texte + "' n'est pas une valeur correcte");
}

// The expected type is given explicitly by the caller, and the reader passed in must match it. A
// reader that returns false becomes an EConvertError, so a bad number never turns silently into 0.
template <typename T>
T LireNombre(const std::string& texte, bool (*lire)(const std::string&, T&)) {
    T v{};
    if (!lire(texte, v)) ErreurConversion(texte);
    return v;
}

// Numbers are tried first, and any value but 0 is true, which covers the "-1" that Sauver writes.
// The words TRUE and FALSE are accepted in any case; anything else throws.
bool LireBooleen(const std::string& texte) {
    int64_t n = 0;
    if (LireEntier64(texte, n)) return n != 0;
    std::string m = texte;
    for (char& c : m)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (m == "TRUE") return true;
    if (m == "FALSE") return false;
    ErreurConversion(texte);
}

// The decimal point is fixed, as in Sauver, so a file reads the same whatever the regional
// settings.
double LireReelPoint(const std::string& texte) {
    double v = 0;
    if (!LireReel(texte, v, '.')) ErreurConversion(texte);
    return v;
}

}  // namespace

// ---- value records ------------------------------------------------------------------

TypeValeurProp CreerValeurPropEntier(int32_t v) {
    TypeValeurProp r;
    r.Genre = tvInteger;
    r.Entier = v;
    return r;
}
TypeValeurProp CreerValeurPropCardinal(uint32_t v) {
    TypeValeurProp r;
    r.Genre = tvCardinal;
    r.Cardinal = v;
    return r;
}
TypeValeurProp CreerValeurPropInt64(int64_t v) {
    TypeValeurProp r;
    r.Genre = tvInt64;
    r.Int64 = v;
    return r;
}
TypeValeurProp CreerValeurPropExtended(long double v) {
    TypeValeurProp r;
    r.Genre = tvExtended;
    r.Extended = v;
    return r;
}
TypeValeurProp CreerValeurPropDateTime(double v) {
    TypeValeurProp r;
    r.Genre = tvDateTime;
    r.DateTime = v;
    return r;
}
TypeValeurProp CreerValeurPropChaine(const std::string& v) {
    TypeValeurProp r;
    r.Genre = tvString;
    // Without a null, find returns npos and the whole text is kept.
    r.Chaine = v.substr(0, v.find('\0'));  // a null-terminated text
    return r;
}
TypeValeurProp CreerValeurPropBooleen(bool v) {
    TypeValeurProp r;
    r.Genre = tvBoolean;
    r.Booleen = v;
    return r;
}
TypeValeurProp CreerValeurPropProprietes(std::shared_ptr<TProprietes> v) {
    TypeValeurProp r;
    r.Genre = tvProprietes;
    r.Proprietes = std::move(v);
    return r;
}

// The typed readers below call this first, since a record has a separate field for each kind and
// only the one named by Genre carries the value. Nothing is converted: an Int64 read as an Integer
// throws, however small it is.
void VerifierGenreValeurProp(TypeGenreValeurProp trouve, TypeGenreValeurProp attendu) {
    if (trouve != attendu)
        throw EExceptionProprieteTypeMismatch("Type mismatch : " + std::to_string(attendu) +
                                              " attendu " + std::to_string(trouve) + " trouv\xE9");
}

int32_t DonnerEntierValeurProp(const TypeValeurProp& v) {
    VerifierGenreValeurProp(v.Genre, tvInteger);
    return v.Entier;
}
uint32_t DonnerCardinalValeurProp(const TypeValeurProp& v) {
    VerifierGenreValeurProp(v.Genre, tvCardinal);
    return v.Cardinal;
}
int64_t DonnerInt64ValeurProp(const TypeValeurProp& v) {
    VerifierGenreValeurProp(v.Genre, tvInt64);
    return v.Int64;
}
long double DonnerExtendedValeurProp(const TypeValeurProp& v) {
    VerifierGenreValeurProp(v.Genre, tvExtended);
    return v.Extended;
}
double DonnerDateTimeValeurProp(const TypeValeurProp& v) {
    VerifierGenreValeurProp(v.Genre, tvDateTime);
    return v.DateTime;
}
std::string DonnerChaineValeurProp(const TypeValeurProp& v) {
    VerifierGenreValeurProp(v.Genre, tvString);
    return v.Chaine;
}
bool DonnerBooleenValeurProp(const TypeValeurProp& v) {
    VerifierGenreValeurProp(v.Genre, tvBoolean);
    return v.Booleen;
}
std::shared_ptr<TProprietes> DonnerProprietesValeurProp(const TypeValeurProp& v) {
    VerifierGenreValeurProp(v.Genre, tvProprietes);
    return v.Proprietes;
}
TypeEnsembleOctets DonnerEnsembleValeurProp(const TypeValeurProp& v) {
    VerifierGenreValeurProp(v.Genre, tvSet);
    return v.Ensemble;
}

bool SontValeursPropEgales(const TypeValeurProp& a, const TypeValeurProp& b) {
    if (a.Genre != b.Genre) return false;
    switch (a.Genre) {
        case tvInteger: return a.Entier == b.Entier;
        case tvCardinal: return a.Cardinal == b.Cardinal;
        case tvInt64: return a.Int64 == b.Int64;
        // The tolerance is 1e-16 of the smaller magnitude, but at least 1e-16. Around 1000 it is
        // 1e-13; between 0 and 5e-17 the floor applies and the two are equal.
        case tvExtended: {
            long double ecart = std::max(
                std::min(std::fabs(a.Extended), std::fabs(b.Extended)) * 1e-16L, 1e-16L);
            return std::fabs(a.Extended - b.Extended) <= ecart;
        }
        case tvString: return a.Chaine == b.Chaine;
        case tvBoolean: return a.Booleen == b.Booleen;
        // Compares the pointers, not the contents: two separate trees holding the same entries are
        // different.
        case tvProprietes: return a.Proprietes == b.Proprietes;
        case tvSet: return a.Ensemble == b.Ensemble;
        case tvBlob: return a.Blob == b.Blob;
        case tvDateTime: return a.DateTime == b.DateTime;
    }
    return false;
}

// Genre and the numeric fields stay as they are. The subtree itself is destroyed only if no other
// record still shares it.
void LibererValeurProp(TypeValeurProp& v) {
    v.Chaine.clear();
    v.Proprietes.reset();
    v.Blob.clear();
}

TValeurProp::TValeurProp(const TypeValeurProp& valeur) : valeur_(valeur) {
    valeur_.Possede = true;
}

std::unique_ptr<TValeurProp> TValeurProp::CreateEnsemble(const uint8_t* octets, int32_t taille) {
    TypeValeurProp v;
    v.Genre = tvSet;
    // At most 32 bytes are copied, the size of a set of 256 members, so a larger taille can't
    // write past the array. A null pointer or a size of 0 or less copies nothing.
    if (octets != nullptr && taille > 0)
        std::memcpy(v.Ensemble.data(), octets, static_cast<size_t>(std::min(taille, 32)));
    return std::make_unique<TValeurProp>(v);
}

std::unique_ptr<TValeurProp> TValeurProp::CreateBlob(const uint8_t* donnees, int32_t taille) {
    TypeValeurProp v;
    v.Genre = tvBlob;
    if (donnees != nullptr && taille > 0) v.Blob.assign(donnees, donnees + taille);
    return std::make_unique<TValeurProp>(v);
}

// ---- trees --------------------------------------------------------------------------

std::pair<size_t, bool> TProprietes::Trouver(const std::string& nom) const {
    size_t bas = 0, haut = noms_.size();
    while (bas < haut) {
        size_t milieu = (bas + haut) / 2;
        int c = ComparerNoms(noms_[milieu].first, nom);
        if (c == 0) return {milieu, true};
        if (c < 0) bas = milieu + 1;
        else haut = milieu;
    }
    return {bas, false};
}

void TProprietes::Vider() { noms_.clear(); }

// Walks down one name per call and puts the value at the last one, creating the groups missing on
// the way. With remplacer false an existing name throws; with true the value is exchanged but the
// entry keeps the spelling it was first given.
void TProprietes::AffecterValeur(const std::string& chemin, std::unique_ptr<TValeurProp> valeur,
                                 bool remplacer) {
    // The new value is freed by its unique_ptr whatever fails.
    std::string tete, reste;
    SeparerCheminPropriete(chemin, tete, reste);
    auto [position, trouve] = Trouver(tete);
    if (reste.empty()) {
        if (trouve) {
            if (!remplacer)
                throw EStringListError("La liste de cha\xEEnes n'autorise pas les doublons");
            noms_[position].second = std::move(valeur);
        } else {
            // Inserting at the position found by Trouver keeps noms_ sorted, which the binary
            // search and the order of enumeration depend on.
            noms_.insert(noms_.begin() + static_cast<std::ptrdiff_t>(position),
                         {tete, std::move(valeur)});
        }
        return;
    }
    // The path goes on, so this entry has to be a group. A plain value in the way is an error and
    // is not replaced, even when remplacer is true.
    std::shared_ptr<TProprietes> sousArbre;
    if (trouve) {
        const TypeValeurProp& v = noms_[position].second->Valeur();
        if (v.Genre != tvProprietes)
            throw EExceptionProprietePathInvalide("Path invalide : sous-propriete de type " +
                                                  std::to_string(v.Genre) + " et non 6 (tvProprietes)");
        sousArbre = v.Proprietes;
    } else {
        // The same shared tree is placed in the new entry and kept here, so what the recursive
        // call adds is seen from the parent. This works because copying a record shares its
        // subtree instead of cloning it.
        sousArbre = std::make_shared<TProprietes>();
        noms_.insert(noms_.begin() + static_cast<std::ptrdiff_t>(position),
                     {tete, std::make_unique<TValeurProp>(CreerValeurPropProprietes(sousArbre))});
    }
    sousArbre->AffecterValeur(reste, std::move(valeur), remplacer);
}

void TProprietes::Ajouter(const std::string& chemin, const TypeValeurProp& valeur) {
    AffecterValeur(chemin, std::make_unique<TValeurProp>(valeur), false);
}

void TProprietes::Remplacer(const std::string& chemin, const TypeValeurProp& valeur) {
    AffecterValeur(chemin, std::make_unique<TValeurProp>(valeur), true);
}

void TProprietes::AjouterEnsemble(const std::string& chemin, const uint8_t* octets,
                                  int32_t taille) {
    AffecterValeur(chemin, TValeurProp::CreateEnsemble(octets, taille), false);
}

// A name that is absent at any level gives false and leaves valeur untouched. Trying to go through
// a plain value throws instead: with "debug" a boolean, "debug.x" is an invalid path. A group
// returned in valeur shares its tree with this one, so changes made through it show here.
bool TProprietes::Chercher(const std::string& chemin, TypeValeurProp& valeur) const {
    std::string tete, reste;
    SeparerCheminPropriete(chemin, tete, reste);
    auto [position, trouve] = Trouver(tete);
    if (!trouve) return false;
    const TypeValeurProp& v = noms_[position].second->Valeur();
    if (reste.empty()) {
        valeur = v;
        return true;
    }
    if (v.Genre != tvProprietes || !v.Proprietes)
        throw EExceptionProprietePathInvalide("Path invalide : sous-propri\xE9t\xE9 de type " +
                                              std::to_string(v.Genre) + " et non 6 (tvProprietes)");
    return v.Proprietes->Chercher(reste, valeur);
}

void TProprietes::Lire(const std::string& chemin, TypeValeurProp& valeur) const {
    if (!Chercher(chemin, valeur))
        throw EExceptionProprieteInexistante("Propri\xE9t\xE9 non trouv\xE9" "e : " + chemin);
}

// Turns the invalid path exception of Chercher into a plain false, so a path running through a
// value simply does not exist.
bool TProprietes::Existe(const std::string& chemin) const {
    try {
        TypeValeurProp v;
        return Chercher(chemin, v);
    } catch (const EExceptionProprietePathInvalide&) {
        return false;
    }
}

// The index counts the direct entries of this tree, groups included, unlike an option index, which
// counts leaves at every depth.
void TProprietes::DonnerPropriete(int32_t indice, std::string& nom, TypeValeurProp& valeur) const {
    if (indice < 0 || static_cast<size_t>(indice) >= noms_.size())
        throw EExceptionProprieteInexistante("Index propri\xE9t\xE9 hors limites (" +
                                             std::to_string(indice) + ")");
    nom = noms_[static_cast<size_t>(indice)].first;
    valeur = noms_[static_cast<size_t>(indice)].second->Valeur();
}

std::unique_ptr<TEnumerateurProprietes> TProprietes::CreerEnumerateur() const {
    return std::make_unique<TEnumerateurProprietes>(*this, "");
}

// The default replaces only a missing property; one of another kind throws. The two readers below
// follow the same rule.
int32_t TProprietes::DonnerEntier(const std::string& chemin, int32_t defaut) const {
    TypeValeurProp v;
    return Chercher(chemin, v) ? DonnerEntierValeurProp(v) : defaut;
}

std::string TProprietes::DonnerChaine(const std::string& chemin, const std::string& defaut) const {
    TypeValeurProp v;
    return Chercher(chemin, v) ? DonnerChaineValeurProp(v) : defaut;
}

bool TProprietes::DonnerBooleen(const std::string& chemin, bool defaut) const {
    TypeValeurProp v;
    return Chercher(chemin, v) ? DonnerBooleenValeurProp(v) : defaut;
}

// Copies no more than taille bytes, and no more than the 32 held. When the path is absent, octets
// keeps its previous content.
bool TProprietes::LireEnsemble(const std::string& chemin, uint8_t* octets, int32_t taille) const {
    TypeValeurProp v;
    if (!Chercher(chemin, v)) return false;
    if (octets != nullptr && taille > 0)
        std::memcpy(octets, v.Ensemble.data(), static_cast<size_t>(std::min(taille, 32)));
    return true;
}

// Mode 0 reads from the tree into the variable, which keeps its value when the path is absent.
// Mode 1 adds the variable to the tree and throws if the path is already there. Any other mode
// does nothing.
#define KORVALE_ECHANGER(Nom, Type, Creer, Donner)                                     \
    void TProprietes::Nom(const std::string& chemin, Type& variable, int32_t mode) {  \
        if (mode == 0) {                                                              \
            TypeValeurProp v;                                                         \
            if (Chercher(chemin, v)) variable = Donner(v);                            \
        } else if (mode == 1) {                                                       \
            Ajouter(chemin, Creer(variable));                                         \
        }                                                                             \
    }
KORVALE_ECHANGER(EchangerEntier, int32_t, CreerValeurPropEntier, DonnerEntierValeurProp)
KORVALE_ECHANGER(EchangerCardinal, uint32_t, CreerValeurPropCardinal, DonnerCardinalValeurProp)
KORVALE_ECHANGER(EchangerInt64, int64_t, CreerValeurPropInt64, DonnerInt64ValeurProp)
KORVALE_ECHANGER(EchangerExtended, long double, CreerValeurPropExtended, DonnerExtendedValeurProp)
KORVALE_ECHANGER(EchangerDateTime, double, CreerValeurPropDateTime, DonnerDateTimeValeurProp)
KORVALE_ECHANGER(EchangerChaine, std::string, CreerValeurPropChaine, DonnerChaineValeurProp)
KORVALE_ECHANGER(EchangerBooleen, bool, CreerValeurPropBooleen, DonnerBooleenValeurProp)
#undef KORVALE_ECHANGER

void TProprietes::EchangerEnumere(const std::string& chemin, uint8_t& variable, int32_t mode) {
    if (mode == 0) {
        TypeValeurProp v;
        // Enumerations have no kind of their own: they are stored as Integer and cut back to one
        // byte here.
        if (Chercher(chemin, v)) variable = static_cast<uint8_t>(v.Entier & 0xFF);
    } else if (mode == 1) {
        Ajouter(chemin, CreerValeurPropEntier(variable));
    }
}

void TProprietes::EchangerEnsemble(const std::string& chemin, uint8_t* octets, int32_t taille,
                                   int32_t mode) {
    if (mode == 0) LireEnsemble(chemin, octets, taille);
    else if (mode == 1) AjouterEnsemble(chemin, octets, taille);
}

// ---- enumerator ---------------------------------------------------------------------

TEnumerateurProprietes::TEnumerateurProprietes(const TProprietes& arbre, std::string prefixe)
    : arbre_(arbre), prefixe_(std::move(prefixe)) {}

// Moves to the next leaf. While enfant_ is set, the walk is inside the group at position_, and
// that child is exhausted before the next entry is tried. Groups without any leaf are passed over.
// The tree must not gain entries during the walk, since position_ is an index that an insertion
// could shift.
bool TEnumerateurProprietes::Suivant() {
    if (enfant_) {
        if (enfant_->Suivant()) return true;
        enfant_.reset();
    }
    while (position_ + 1 < arbre_.DonnerNombre()) {
        ++position_;
        const auto& [nom, valeur] = arbre_.noms_[static_cast<size_t>(position_)];
        const TypeValeurProp& v = valeur->Valeur();
        if (v.Genre != tvProprietes) return true;
        if (!v.Proprietes) continue;
        // The child carries the full path so far: for "actif" under "trace", its prefix is "trace"
        // and its Courant gives "trace.actif".
        enfant_ = std::make_unique<TEnumerateurProprietes>(
            *v.Proprietes, prefixe_.empty() ? nom : prefixe_ + "." + nom);
        if (enfant_->Suivant()) return true;
        enfant_.reset();
    }
    return false;
}

// Meaningful only after Suivant has returned true. The deepest open child answers, as it holds
// both the leaf and its prefix. Before the first step an empty couple is returned.
TypeCoupleEnumere TEnumerateurProprietes::Courant() const {
    if (enfant_) return enfant_->Courant();
    TypeCoupleEnumere c;
    if (position_ < 0 || position_ >= arbre_.DonnerNombre()) return c;
    const auto& [nom, valeur] = arbre_.noms_[static_cast<size_t>(position_)];
    c.Nom = prefixe_.empty() ? nom : prefixe_ + "." + nom;
    c.Valeur = valeur->Valeur();
    return c;
}

// ---- XML ----------------------------------------------------------------------------

TypeGenreValeurProp TSauvegardeurXML::DonnerGenre(const std::string& tag) {
    for (int g = 0; g < 10; ++g)
        if (tag == kTags[g]) return static_cast<TypeGenreValeurProp>(g);
    throw EExceptionSauvegardeurXML("Tag de type inconnu : " + tag);
}

// Writes one child element per entry: the kind is the tag, the name an attribute. Numbers, dates
// and booleans go in "val", texts and hexadecimal bytes in the element's content. Groups recurse
// into their own element, so the nesting of elements replaces the dots of the path.
void TSauvegardeurXML::Sauver(const TProprietes& arbre, _xmlNode* element) {
    for (int32_t i = 0; i < arbre.DonnerNombre(); ++i) {
        std::string nom;
        TypeValeurProp v;
        arbre.DonnerPropriete(i, nom, v);
        xmlNode* enfant = xmlNewChild(element, nullptr,
                                      reinterpret_cast<const xmlChar*>(kTags[v.Genre]), nullptr);
        auto attribut = [&](const char* a, const std::string& texte) {
            xmlSetProp(enfant, reinterpret_cast<const xmlChar*>(a),
                       reinterpret_cast<const xmlChar*>(VersUtf8(texte).c_str()));
        };
        auto texte = [&](const std::string& t) {
            // Takes raw text and leaves the escaping of characters such as "&" to the writing of
            // the file, whereas the content argument of xmlNewChild, null above, expects text
            // already escaped.
            xmlNodeAddContent(enfant, reinterpret_cast<const xmlChar*>(VersUtf8(t).c_str()));
        };
        attribut("nom", nom);
        switch (v.Genre) {
            case tvInteger: attribut("val", std::to_string(v.Entier)); break;
            case tvCardinal: attribut("val", std::to_string(v.Cardinal)); break;
            case tvInt64: attribut("val", std::to_string(v.Int64)); break;
            case tvExtended:
                // Narrowed to double for the text, so digits beyond that precision are not saved.
                attribut("val", TexteReelGeneral(static_cast<double>(v.Extended), '.'));
                break;
            case tvDateTime: attribut("val", TexteReelGeneral(v.DateTime, '.')); break;
            case tvBoolean: attribut("val", v.Booleen ? "-1" : "0"); break;
            case tvString: texte(v.Chaine); break;
            case tvProprietes:
                if (v.Proprietes) Sauver(*v.Proprietes, enfant);
                break;
            // The whole array is written, so a set takes 64 digits whatever its members.
            case tvSet: texte(Hexa(v.Ensemble.data(), v.Ensemble.size())); break;
            case tvBlob: texte(Hexa(v.Blob.data(), v.Blob.size())); break;
        }
    }
}

// The previous content is dropped first, and a null element leaves the tree empty. An exception on
// a bad tag or value leaves the entries read before it in place, so a caller needing all or
// nothing should load into a separate tree.
void TSauvegardeurXML::Charger(TProprietes& arbre, _xmlNode* element) {
    arbre.Vider();
    if (element == nullptr) return;
    for (xmlNode* n = element->children; n != nullptr; n = n->next) {
        // An indented file has text nodes between its elements, which must be passed over.
        if (n->type != XML_ELEMENT_NODE) continue;
        TypeGenreValeurProp genre = DonnerGenre(reinterpret_cast<const char*>(n->name));
        std::string val = Attribut(n, "val");
        TypeValeurProp v;
        switch (genre) {
            case tvInteger: v = CreerValeurPropEntier(LireNombre<int32_t>(val, LireEntier32)); break;
            case tvCardinal:
                v = CreerValeurPropCardinal(LireNombre<uint32_t>(val, LireCardinal32));
                break;
            case tvInt64: v = CreerValeurPropInt64(LireNombre<int64_t>(val, LireEntier64)); break;
            case tvExtended: v = CreerValeurPropExtended(LireReelPoint(val)); break;
            case tvDateTime: v = CreerValeurPropDateTime(LireReelPoint(val)); break;
            case tvBoolean: v = CreerValeurPropBooleen(LireBooleen(val)); break;
            case tvString: v = CreerValeurPropChaine(Texte(n)); break;
            case tvProprietes: {
                auto sousArbre = std::make_shared<TProprietes>();
                Charger(*sousArbre, n);
                v = CreerValeurPropProprietes(sousArbre);
                break;
            }
            // Bytes beyond 32 are ignored.
            case tvSet: {
                std::vector<uint8_t> octets = LireHexa(Texte(n));
                v.Genre = tvSet;
                // An empty set reads no byte (an empty vector may have no storage at all).
                std::copy_n(octets.begin(), std::min<size_t>(octets.size(), 32), v.Ensemble.begin());
                break;
            }
            case tvBlob:
                v.Genre = tvBlob;
                v.Blob = LireHexa(Texte(n));
                break;
        }
        // Added without replacing, so two sibling elements with the same name throw.
        arbre.AffecterValeur(Attribut(n, "nom"), std::make_unique<TValeurProp>(v), false);
    }
}

// ---- set texts ----------------------------------------------------------------------

std::string TEncodageSetOf::EnsembleVersTexte(const TypeEnsembleOctets& e) {
    auto membre = [&](int n) { return (e[static_cast<size_t>(n / 8)] >> (n % 8)) & 1; };
    std::string texte;
    int n = 0;
    while (n < 256) {
        if (!membre(n)) {
            ++n;
            continue;
        }
        int debut = n;
        while (n + 1 < 256 && membre(n + 1)) ++n;
        if (!texte.empty()) texte += ",";
        texte += std::to_string(debut);
        if (n > debut) texte += ".." + std::to_string(n);
        ++n;
    }
    return "[" + texte + "]";
}

// Reads the form written by EnsembleVersTexte. The set is cleared first and filled as the parts
// are read, so after a false it may hold the members found before the error; use it only when the
// result is true.
bool TEncodageSetOf::TexteVersEnsemble(const std::string& texte, TypeEnsembleOctets& e) {
    e.fill(0);
    std::string t = TMethodesChaine::Rogner(texte);
    if (t.size() < 2 || t.front() != '[' || t.back() != ']') return false;
    std::vector<std::string> parties;
    Decouper(t.substr(1, t.size() - 2), ",", parties);
    auto ajouter = [&](int n) { e[static_cast<size_t>(n / 8)] |= static_cast<uint8_t>(1u << (n % 8)); };
    for (const std::string& partie : parties) {
        std::vector<std::string> morceaux;
        Decouper(partie, "..", morceaux);
        int32_t bas = 0, haut = 0;
        if (morceaux.size() == 1) {
            if (!LireEntier32(morceaux[0], bas)) return false;
            ajouter(bas & 0xFF);
        } else if (morceaux.size() == 2) {
            if (!LireEntier32(morceaux[0], bas) || !LireEntier32(morceaux[1], haut)) return false;
            // Keeping the low 8 bits holds each bound within the 256 members: 300 becomes 44. The
            // counter is an int because a one-byte counter would wrap at 255 and never end the
            // loop. A range whose first bound is the larger adds nothing.
            int lo = bas & 0xFF, hi = haut & 0xFF;
            for (int n = lo; n <= hi; ++n) ajouter(n);
        } else {
            return false;
        }
    }
    return true;
}

// What remains is trimmed after each cut, so parts lose their leading spaces. Two separators in a
// row give an empty part, while one at the end gives none: "1,,2" yields "1", "" and "2", but "1,"
// yields only "1". An empty text gives no part at all, which TexteVersEnsemble refuses between two
// commas.
void TEncodageSetOf::Decouper(const std::string& texte, const std::string& separateur,
                              std::vector<std::string>& parties) {
    parties.clear();
    std::string reste = TMethodesChaine::Rogner(texte);
    while (!reste.empty()) {
        size_t p = separateur.empty() ? std::string::npos : reste.find(separateur);
        if (p == std::string::npos) {
            parties.push_back(reste);
            break;
        }
        parties.push_back(reste.substr(0, p));
        reste = TMethodesChaine::Rogner(reste.substr(p + separateur.size()));
    }
}

}  // namespace korvale

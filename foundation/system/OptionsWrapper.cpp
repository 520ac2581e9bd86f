/*
 * Keeps debug options in step between plain variables, an editable tree of values and a tree of
 * defaults. A derived class lists its options once in DeclarerOptions, and the mode passed down
 * decides whether that list fills the trees or copies values back into the variables. Screen calls
 * reach an option by its rank in a walk of the values tree, then use its path to find the default
 * and the description. Edits stay in the values tree until Appliquer runs.
 */
#include "foundation/system/OptionsWrapper.h"

#include <libxml/tree.h>
#include <unistd.h>

#include <cstdio>

#include "foundation/system/DateHeure.h"
#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/values/TexteNombre.h"

namespace korvale {

namespace {

// readlink does not end its result with a null, hence the string built from the returned length.
// "/usr/bin/app" gives "/usr/bin", and "/app" gives "/" rather than an empty text. When the link
// can't be read, the current folder is used.
std::string DossierProgramme() {
    char chemin[4096];
    ssize_t n = ::readlink("/proc/self/exe", chemin, sizeof chemin - 1);
    if (n <= 0) return ".";
    std::string texte(chemin, static_cast<size_t>(n));
    size_t p = texte.rfind('/');
    return p == std::string::npos ? "." : (p == 0 ? "/" : texte.substr(0, p));
}

// Indexed by the value's Genre, so the order must follow that enumeration.
const char* const kNomsGenres[] = {"Integer", "Cardinal", "Int64",      "Extended", "STRING",
                                   "Boolean", "Proprietes", "Set", "Blob",     "TDateTime"};

}  // namespace

TOptionsWrapper::TOptionsWrapper(std::string nom) : nom_(std::move(nom)), dossier_(DossierProgramme()) {}

// The names are copied out of type, which need not outlive the call. A null type leaves NomType
// empty, and DonnerTypeOption then falls back on the name of the value's kind.
void TOptionsWrapper::AjouterDescription(const std::string& chemin, const std::string& description,
                                         const TDescriptionType* type) {
    auto info = std::make_unique<TAutreInfo>();
    info->Description = description;
    if (type != nullptr) {
        info->NomType = type->Nom;
        info->NomsValeurs = type->NomsValeurs;
    }
    descriptions_.emplace_back(chemin, std::move(info));
}

// The match is exact, case included, whereas the trees ignore case. The path searched is rebuilt
// from the names stored in the tree, so every option of a group must spell the group as it was
// first declared. The result belongs to descriptions_ and dies with Vider.
const TAutreInfo* TOptionsWrapper::Info(const std::string& chemin) const {
    for (const auto& [c, info] : descriptions_)
        if (c == chemin) return info.get();
    return nullptr;
}

// The modes here are the reverse of those of the tree's Echanger methods: declaring (0) calls them
// with 1 to add, applying (1) calls them with 0 to read. The values tree starts from the
// variable's present content, not from the default. The default is copied because Echanger takes a
// non-const reference.
#define KORVALE_DECLARER(Nom, Type, Echanger)                                                 \
    void TOptionsWrapper::Nom(const std::string& chemin, Type& variable, const Type& defaut, \
                              const std::string& description, int32_t mode) {               \
        if (mode == 0) {                                                                     \
            Type copie = defaut;                                                             \
            valeurs_.Echanger(chemin, variable, 1);                                          \
            defauts_.Echanger(chemin, copie, 1);                                             \
            AjouterDescription(chemin, description, nullptr);                                \
        } else if (mode == 1) {                                                              \
            valeurs_.Echanger(chemin, variable, 0);                                          \
        }                                                                                    \
    }
KORVALE_DECLARER(DeclarerEntier, int32_t, EchangerEntier)
KORVALE_DECLARER(DeclarerCardinal, uint32_t, EchangerCardinal)
KORVALE_DECLARER(DeclarerInt64, int64_t, EchangerInt64)
KORVALE_DECLARER(DeclarerExtended, long double, EchangerExtended)
KORVALE_DECLARER(DeclarerDateTime, double, EchangerDateTime)
KORVALE_DECLARER(DeclarerChaine, std::string, EchangerChaine)
KORVALE_DECLARER(DeclarerBooleen, bool, EchangerBooleen)
#undef KORVALE_DECLARER

void TOptionsWrapper::DeclarerEnumere(const std::string& chemin, uint8_t& variable,
                                      const uint8_t& defaut, const std::string& description,
                                      const TDescriptionType& type, int32_t mode) {
    // An enumeration is stored as an integer; only the description recorded here knows its type
    // name and the names of its values.
    if (mode == 0) {
        uint8_t copie = defaut;
        valeurs_.EchangerEnumere(chemin, variable, 1);
        defauts_.EchangerEnumere(chemin, copie, 1);
        AjouterDescription(chemin, description, &type);
    } else if (mode == 1) {
        valeurs_.EchangerEnumere(chemin, variable, 0);
    }
}

void TOptionsWrapper::DeclarerEnsembleType(const std::string& chemin, uint8_t* variable,
                                           const uint8_t* defaut, const std::string& description,
                                           int32_t taille, const TDescriptionType& typeEnsemble,
                                           int32_t mode) {
    if (mode == 0) {
        valeurs_.AjouterEnsemble(chemin, variable, taille);
        defauts_.AjouterEnsemble(chemin, defaut, taille);
        AjouterDescription(chemin, description, &typeEnsemble);
    } else if (mode == 1) {
        valeurs_.LireEnsemble(chemin, variable, taille);
    }
}

void TOptionsWrapper::DeclarerEnsemble(const std::string& chemin, uint8_t* variable,
                                       const uint8_t* defaut, const std::string& description,
                                       int32_t taille, int32_t mode) {
    if (mode == 0) {
        valeurs_.AjouterEnsemble(chemin, variable, taille);
        defauts_.AjouterEnsemble(chemin, defaut, taille);
        AjouterDescription(chemin, description, nullptr);
    } else if (mode == 1) {
        valeurs_.LireEnsemble(chemin, variable, taille);
    }
}

// Makes an empty subtree in both trees. The existence test lets a group be declared after one of
// its options has already created it, where a plain Ajouter would throw for the duplicate.
void TOptionsWrapper::DeclarerGroupe(const std::string& nom) {
    if (!valeurs_.Existe(nom))
        valeurs_.Ajouter(nom, CreerValeurPropProprietes(std::make_shared<TProprietes>()));
    if (!defauts_.Existe(nom))
        defauts_.Ajouter(nom, CreerValeurPropProprietes(std::make_shared<TProprietes>()));
}

// The three containers are tied by path and must be emptied together.
void TOptionsWrapper::Vider() {
    valeurs_.Vider();
    defauts_.Vider();
    descriptions_.clear();
}

// Emptying first is what allows a second call, since declaring a path that is still present
// throws. This can't be done in the constructor, where the derived DeclarerOptions is not yet
// callable.
void TOptionsWrapper::Initialiser() {
    Vider();
    DeclarerOptions(0);
}

void TOptionsWrapper::Appliquer() { DeclarerOptions(1); }

int32_t TOptionsWrapper::DonnerNombreOptions() const {
    int32_t n = 0;
    auto e = valeurs_.CreerEnumerateur();
    while (e->Suivant()) ++n;
    return n;
}

// Walks from the first leaf on each call, so the cost grows with the index. Groups are not
// counted, as the enumerator goes through them to their leaves. The outputs are left alone when
// false is returned.
bool TOptionsWrapper::DonnerOption(int32_t indice, std::string& chemin,
                                   TypeValeurProp& valeur) const {
    if (indice < 0) return false;
    auto e = valeurs_.CreerEnumerateur();
    for (int32_t i = 0; e->Suivant(); ++i) {
        if (i == indice) {
            TypeCoupleEnumere c = e->Courant();
            chemin = c.Nom;
            valeur = c.Valeur;
            return true;
        }
    }
    return false;
}

std::string TOptionsWrapper::DonnerNomOption(int32_t indice) const {
    std::string chemin;
    TypeValeurProp v;
    DonnerOption(indice, chemin, v);
    return chemin;
}

std::string TOptionsWrapper::DonnerDescriptionOption(int32_t indice) const {
    const TAutreInfo* info = Info(DonnerNomOption(indice));
    return info == nullptr ? std::string() : info->Description;
}

std::string TOptionsWrapper::DonnerTypeOption(int32_t indice) const {
    std::string chemin;
    TypeValeurProp v;
    if (!DonnerOption(indice, chemin, v)) return {};
    const TAutreInfo* info = Info(chemin);
    if (info != nullptr && !info->NomType.empty()) return info->NomType;
    return kNomsGenres[v.Genre];
}

// An integer within the recorded names is shown by name, otherwise as a number: with three names,
// 1 shows the second name and 5 shows "5". Reals use the regional decimal separator here, unlike
// the XML, which uses a point.
std::string TOptionsWrapper::DonnerTexteValeurOption(int32_t indice) const {
    std::string chemin;
    TypeValeurProp v;
    if (!DonnerOption(indice, chemin, v)) return {};
    const TAutreInfo* info = Info(chemin);
    const std::vector<std::string> aucun;
    const std::vector<std::string>& noms = info != nullptr ? info->NomsValeurs : aucun;
    switch (v.Genre) {
        case tvInteger:
            if (v.Entier >= 0 && static_cast<size_t>(v.Entier) < noms.size())
                return noms[static_cast<size_t>(v.Entier)];
            return std::to_string(v.Entier);
        case tvCardinal: return std::to_string(v.Cardinal);
        case tvInt64: return std::to_string(v.Int64);
        case tvExtended:
            return TexteReelGeneral(static_cast<double>(v.Extended),
                                    ReglagesRegionaux().SeparateurDecimal);
        case tvString: return v.Chaine;
        case tvBoolean: return v.Booleen ? "TRUE" : "FALSE";
        case tvProprietes: return "...";
        case tvSet: {
            if (noms.empty()) return TEncodageSetOf::EnsembleVersTexte(v.Ensemble);
            std::string texte;
            // Member n is bit n % 8 of byte n / 8. With the names A, B and C, the members 0, 2 and
            // 9 show as "[A, C, 9]".
            for (size_t n = 0; n < 256; ++n) {
                if (!((v.Ensemble[n / 8] >> (n % 8)) & 1)) continue;
                if (!texte.empty()) texte += ", ";
                texte += n < noms.size() ? noms[n] : std::to_string(n);
            }
            return "[" + texte + "]";
        }
        case tvBlob: return "Blob";
        case tvDateTime: return DateCourteVersTexte(v.DateTime);
    }
    return {};
}

bool TOptionsWrapper::EstValeurParDefaut(int32_t indice) const {
    std::string chemin;
    TypeValeurProp v, d;
    if (!DonnerOption(indice, chemin, v) || !defauts_.Chercher(chemin, d)) return false;
    return SontValeursPropEgales(v, d);
}

// Only the values tree changes; the variable keeps its content until Appliquer.
bool TOptionsWrapper::RetablirValeurParDefaut(int32_t indice) {
    std::string chemin;
    TypeValeurProp v, d;
    if (DonnerOption(indice, chemin, v) && defauts_.Chercher(chemin, d)) valeurs_.Remplacer(chemin, d);
    return true;
}

// A boolean is simply inverted, with no editor needed. Other kinds go to the editor, and nothing
// changes when none is set. The result is true in all these cases, even for a bad index, so it
// does not tell whether the value changed.
bool TOptionsWrapper::ModifierOption(int32_t indice, void* ecran) {
    std::string chemin;
    TypeValeurProp v;
    if (!DonnerOption(indice, chemin, v)) return true;
    if (v.Genre == tvBoolean) {
        valeurs_.Remplacer(chemin, CreerValeurPropBooleen(!v.Booleen));
        return true;
    }
    if (editeur_) {
        const TAutreInfo* info = Info(chemin);
        std::string titre = "Modification de " + chemin + " (" + DonnerTypeOption(indice) + ")";
        // The editor works on a copy, so a refused entry leaves the tree as it was. The copy is
        // marked as not owned; the tree sets the mark again when it stores the value.
        TypeValeurProp copie = v;
        copie.Possede = false;
        if (editeur_->Saisir(copie, titre, ecran,
                             info != nullptr ? info->NomsValeurs : std::vector<std::string>{}))
            valeurs_.Remplacer(chemin, copie);
    }
    return true;
}

std::string TOptionsWrapper::DonnerNomFichier() const {
    std::string dossier = dossier_;
    // The emptiness test must come first, as back() on an empty string is undefined.
    if (dossier.empty() || dossier.back() != '/') dossier += '/';
    return dossier + nom_ + ".xml";
}

void TOptionsWrapper::Enregistrer() const {
    // Declared outside the try so that the document is freed on the normal path and after an
    // exception alike.
    xmlDoc* doc = nullptr;
    try {
        doc = xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0"));
        if (doc == nullptr) return;
        xmlNode* racine = xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("Options"));
        xmlDocSetRootElement(doc, racine);
        TSauvegardeurXML::Sauver(valeurs_, racine);
        const std::string nom = DonnerNomFichier();
        const std::string temporaire = nom + ".tmp";
        // The temporary file sits in the same folder, so rename can replace the old file in one
        // step. If writing or renaming fails, only the temporary file is removed.
        if (xmlSaveFormatFileEnc(temporaire.c_str(), doc, "UTF-8", 1) < 0 ||
            std::rename(temporaire.c_str(), nom.c_str()) != 0)
            std::remove(temporaire.c_str());
    } catch (...) {
        // A failed save leaves the file missing or as it was.
    }
    if (doc != nullptr) xmlFreeDoc(doc);
}

void TOptionsWrapper::SupprimerFichier() const { std::remove(DonnerNomFichier().c_str()); }

}  // namespace korvale

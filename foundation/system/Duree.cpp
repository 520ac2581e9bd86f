#include "foundation/system/Duree.h"

#include <cmath>
#include <limits>

#include "foundation/system/ReglagesRegionaux.h"
#include "foundation/values/MethodesMathematique.h"
#include "foundation/values/TexteNombre.h"

namespace korvale {

namespace {

bool EgauxTolerance(double a, double b) {
    if (a == b) return true;  // the infinities
    double ecart = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    return std::fabs(a - b) <= ecart;
}

std::string Majuscules(std::string t) {
    for (char& c : t)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return t;
}

std::string Minuscules(std::string t) {
    for (char& c : t)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return t;
}

bool EgauxSansCasse(const std::string& a, const std::string& b) {
    return Majuscules(a) == Majuscules(b);
}

bool EstDans(char c, const std::string& ensemble) {
    return ensemble.find(c) != std::string::npos;
}

bool EstLettre(char c) {
    auto o = static_cast<unsigned char>(c);
    return (o >= 'a' && o <= 'z') || (o >= 'A' && o <= 'Z') || (o >= 0xC0 && o != 0xD7 && o != 0xF7);
}

std::string DetailCaractereInattendu(const std::string& texte, size_t position) {
    return std::string("Caract\xE8re inattendu \"") + texte[position] + "\" apr\xE8s \"" +
           texte.substr(0, position) + "\".";
}

// Larger numbers cannot be a duration in minutes of the 32-bit range.
constexpr int64_t kNombreMaximal = 1000000000000ll;

}  // namespace

void AffecterDuree(TypeDuree& d, double jours) { d = jours; }

void AffecterNombreUnitesDuree(TypeDuree& d, int32_t unitesParJour, int32_t nombre) {
    d = static_cast<double>(nombre) / unitesParJour;
}

void AffecterValeurUnitesDuree(TypeDuree& d, int32_t unitesParJour, double valeur) {
    d = valeur / unitesParJour;
}

double DonnerValeurUnitesDuree(TypeDuree d, int32_t unitesParJour) { return d * unitesParJour; }

int32_t DonnerNombreUnitesDuree(TypeDuree d, int32_t unitesParJour) {
    return TMethodesMathematique::Arrondir(1, d * unitesParJour);
}

void DiviserDuree(TypeDuree d, TypeDuree& resultat, double diviseur) { resultat = d / diviseur; }

int8_t ComparerDurees(TypeDuree a, TypeDuree b) {
    if (EgauxTolerance(a, b)) return 0;
    return a < b ? -1 : 1;
}

int8_t ComparerDureeReel(TypeDuree d, double jours) { return ComparerDurees(d, jours); }
bool SontDureesEgales(TypeDuree a, TypeDuree b) { return ComparerDurees(a, b) == 0; }
bool EstDureeEgaleA(TypeDuree d, double jours) { return ComparerDureeReel(d, jours) == 0; }
bool EstDureeSuperieureA(TypeDuree d, double jours) { return ComparerDureeReel(d, jours) > 0; }
bool EstDureeInferieureA(TypeDuree d, double jours) { return ComparerDureeReel(d, jours) < 0; }
bool EstDureeIndefinie(TypeDuree d) { return std::isnan(d); }
bool EstDureeInfinie(TypeDuree d) { return std::isinf(d); }
TypeDuree DureeIndefinie() { return std::numeric_limits<double>::quiet_NaN(); }

void DureeVersDureeStockee(TypeDuree d, TypeDureeStockee& s) { s.Valeur = d; }
void DureeStockeeVersDuree(const TypeDureeStockee& s, TypeDuree& d) { d = s.Valeur; }
int8_t ComparerDureeEtDureeStockee(TypeDuree d, const TypeDureeStockee& s) {
    return ComparerDurees(d, s.Valeur);
}

TErreurChaineEnDuree::TErreurChaineEnDuree(const std::string& texte,
                                           const std::string& detail)
    : message_(std::string("Impossible de convertir en dur\xE9"
                           "e la cha\xEE"
                           "ne \"") +
               texte + "\"."),
      detail_(detail) {
    if (!detail.empty()) message_ += " " + detail;
}

TFormateurDureeEnHeuresEtMinutes::TFormateurDureeEnHeuresEtMinutes(
    std::string separateurHeure, std::string uniteMinutes, std::string separateurMilliers)
    : separateurHeure_(std::move(separateurHeure)),
      uniteMinutes_(std::move(uniteMinutes)),
      separateurMilliers_(std::move(separateurMilliers)) {
    lettresUnites_ = Majuscules(separateurHeure_) + Minuscules(separateurHeure_) +
                     Majuscules(uniteMinutes_) + Minuscules(uniteMinutes_);
    caracteresGroupage_ = Minuscules(separateurMilliers_) + Majuscules(separateurMilliers_);
}

TFormateurDureeEnHeuresEtMinutes TFormateurDureeEnHeuresEtMinutes::ParDefaut() {
    return TFormateurDureeEnHeuresEtMinutes(
        "h", "", std::string(1, ReglagesRegionaux().SeparateurMilliers));
}

void TFormateurDureeEnHeuresEtMinutes::DureeEnChaine(TypeDuree d, std::string& texte) const {
    texte.clear();
    if (EstDureeIndefinie(d) || EstDureeInfinie(d)) return;
    int64_t m = std::llabs(static_cast<int64_t>(DonnerNombreUnitesDuree(d, kMinutesParJour)));
    std::string chiffres = std::to_string(m / 60);
    std::string heures;
    for (size_t i = 0; i < chiffres.size(); ++i) {
        if (i > 0 && (chiffres.size() - i) % 3 == 0) heures += separateurMilliers_;
        heures += chiffres[i];
    }
    int64_t minutes = m % 60;
    texte = heures + separateurHeure_ + (minutes < 10 ? "0" : "") + std::to_string(minutes) +
            uniteMinutes_;
    if (EstDureeInferieureA(d, 0.0)) texte = "- " + texte;
}

std::unique_ptr<TErreurChaineEnDuree> TFormateurDureeEnHeuresEtMinutes::ChaineEnDuree(
    const std::string& s, TypeDuree& d) const {
    const size_t n = s.size();
    size_t i = 0;
    auto sauter = [&](const char* ensemble) {
        while (i < n && EstDans(s[i], ensemble)) ++i;
    };
    sauter(" (");
    std::string signe;
    while (i < n && (s[i] == '+' || s[i] == '-')) signe += s[i++];
    sauter(" (");

    bool aHeures = false, aMinutes = false, erreur = false;
    int64_t heures = 0, minutes = 0;
    std::string detail;
    while (!erreur && i < n) {
        // a. digits and grouping characters
        int64_t nombre = 0;
        size_t positionGroupage = std::string::npos;
        while (i < n && ((s[i] >= '0' && s[i] <= '9') || EstDans(s[i], caracteresGroupage_))) {
            if (s[i] >= '0' && s[i] <= '9') {
                if (nombre < kNombreMaximal) nombre = nombre * 10 + (s[i] - '0');
            } else if (positionGroupage == std::string::npos) {
                positionGroupage = i;
            }
            ++i;
        }
        if (nombre >= kNombreMaximal) {
            erreur = true;
            break;
        }
        // b. the unit
        while (i < n && s[i] == ' ') ++i;
        std::string unite;
        while (i < n && EstDans(s[i], lettresUnites_)) unite += s[i++];
        // Letters of no known unit are read too, so that the error names them.
        if (unite.empty())
            while (i < n && EstLettre(s[i])) unite += s[i++];
        // c. blanks and closing brackets
        size_t positionParenthese = std::string::npos;
        while (i < n && (s[i] == ' ' || s[i] == ')')) {
            if (s[i] == ')' && positionParenthese == std::string::npos) positionParenthese = i;
            ++i;
        }
        if (positionParenthese != std::string::npos && i < n) {
            erreur = true;
            detail = DetailCaractereInattendu(s, i);
        } else if (!unite.empty() && EgauxSansCasse(unite, separateurHeure_)) {
            if (!aHeures && !aMinutes) {
                heures = nombre;
                aHeures = true;
            } else {
                erreur = true;
            }
        } else if (positionGroupage != std::string::npos) {
            erreur = true;
            detail = DetailCaractereInattendu(s, positionGroupage);
        } else if (unite.empty() || EgauxSansCasse(unite, uniteMinutes_)) {
            if (aMinutes) {
                erreur = true;
            } else if (nombre < 60) {
                minutes = nombre;
                aMinutes = true;
            } else {
                erreur = true;
                detail = "Nombre de minutes incorrect \"" + std::to_string(nombre) + "\".";
            }
        } else if (!uniteMinutes_.empty()) {
            erreur = true;
            detail = "Unit\xE9 inconnue \"" + unite + "\", les unit\xE9s connues sont \"" +
                     separateurHeure_ + "\" et \"" + uniteMinutes_ + "\".";
        } else {
            erreur = true;
            detail = "S\xE9parateur horaire inconnu \"" + unite + "\" au lieu de \"" +
                     separateurHeure_ + "\".";
        }
    }
    if (!erreur && !aHeures && !aMinutes) erreur = true;
    if (erreur) {
        d = DureeIndefinie();
        return std::make_unique<TErreurChaineEnDuree>(s, detail);
    }
    int64_t total = minutes + 60 * heures;
    if (signe == "-") total = -total;
    d = static_cast<double>(total) / kMinutesParJour;
    return nullptr;
}

void TFormateurDureePourDebogage::DureeEnChaine(TypeDuree d, std::string& texte) const {
    if (EstDureeIndefinie(d)) {
        texte = "NAN";
        return;
    }
    if (EstDureeInfinie(d)) {
        texte = d > 0 ? "+ infini" : "- infini";
        return;
    }
    if (EstDureeEgaleA(d, 0.0)) {
        texte = "0";
        return;
    }
    texte = TexteReelGeneral(d, '.') + " soit";
    double x = d;
    if (x < 0) {
        texte += "- ";
        x = -x;
    }
    struct Unite {
        double facteur;
        const char* singulier;
        const char* pluriel;
    };
    static const Unite unites[] = {{1, "jour", "jours"},
                                   {24, "heure", "heures"},
                                   {60, "minute", "minutes"},
                                   {60, "seconde", "secondes"},
                                   {1000, "milli-seconde", "milli-secondes"}};
    for (const Unite& u : unites) {
        x *= u.facteur;
        double n = std::trunc(x);
        if (n == 1) {
            texte += std::string(" 1 ") + u.singulier;
        } else if (n != 0) {
            texte += " " + TexteReelGeneral(n, '.') + " " + u.pluriel;
        }
        x -= n;
    }
}

std::unique_ptr<TErreurChaineEnDuree> TFormateurDureePourDebogage::ChaineEnDuree(
    const std::string& texte, TypeDuree& d) const {
    if (texte == "NAN") {
        d = DureeIndefinie();
        return nullptr;
    }
    if (texte == "+ infini") {
        d = std::numeric_limits<double>::infinity();
        return nullptr;
    }
    if (texte == "- infini") {
        d = -std::numeric_limits<double>::infinity();
        return nullptr;
    }
    std::string nombre = texte.substr(0, texte.find(' '));
    double valeur = 0;
    if (!LireReel(nombre, valeur, '.') || !std::isfinite(valeur)) {
        d = DureeIndefinie();
        return std::make_unique<TErreurChaineEnDuree>(texte, "");
    }
    d = valeur;
    return nullptr;
}

}  // namespace korvale

#pragma once
// Durations: a TypeDuree is an IEEE double counting days (1/1440 is one minute). NaN is
// the undefined duration, +/-infinity are allowed. Two durations are equal when they
// differ by at most max(min(|a|, |b|) x 1e-12, 1e-12).
//
// Formatters turn durations into texts and back. Parsing never throws: ChaineEnDuree
// returns null on success, else a TErreurChaineEnDuree owned by the caller, and leaves the
// undefined duration in its output. Formatting never fails.
// Thread-safety: the operations are pure; a formatter is immutable after construction.
// Texts are Windows-1252 bytes.
#include <cstdint>
#include <memory>
#include <string>

namespace korvale {

using TypeDuree = double;

// The value form of a duration in parameters, orders and arrays.
struct TypeDureeStockee {
    TypeDuree Valeur = 0.0;
};

// Units per day.
constexpr int32_t kMinutesParJour = 1440;
constexpr int32_t kHeuresParJour = 24;

void AffecterDuree(TypeDuree& d, double jours);
void AffecterNombreUnitesDuree(TypeDuree& d, int32_t unitesParJour, int32_t nombre);
void AffecterValeurUnitesDuree(TypeDuree& d, int32_t unitesParJour, double valeur);
double DonnerValeurUnitesDuree(TypeDuree d, int32_t unitesParJour);
// d x n rounded to the nearest, halves up, tolerant, clamped to +/-2147483647.
int32_t DonnerNombreUnitesDuree(TypeDuree d, int32_t unitesParJour);
void DiviserDuree(TypeDuree d, TypeDuree& resultat, double diviseur);

int8_t ComparerDurees(TypeDuree a, TypeDuree b);
int8_t ComparerDureeReel(TypeDuree d, double jours);
bool SontDureesEgales(TypeDuree a, TypeDuree b);
bool EstDureeEgaleA(TypeDuree d, double jours);
bool EstDureeSuperieureA(TypeDuree d, double jours);
bool EstDureeInferieureA(TypeDuree d, double jours);
bool EstDureeIndefinie(TypeDuree d);
bool EstDureeInfinie(TypeDuree d);
TypeDuree DureeIndefinie();

void DureeVersDureeStockee(TypeDuree d, TypeDureeStockee& s);
void DureeStockeeVersDuree(const TypeDureeStockee& s, TypeDuree& d);
int8_t ComparerDureeEtDureeStockee(TypeDuree d, const TypeDureeStockee& s);

// A text that could not be read as a duration. Its message names the text, then the
// detail when there is one.
class TErreurChaineEnDuree {
public:
    TErreurChaineEnDuree(const std::string& texte, const std::string& detail);
    const std::string& DonnerMessage() const { return message_; }
    const std::string& DonnerDetail() const { return detail_; }

private:
    std::string message_;
    std::string detail_;
};

class TCustomFormateurDuree {
public:
    virtual ~TCustomFormateurDuree() = default;
    virtual void DureeEnChaine(TypeDuree d, std::string& texte) const = 0;
    virtual std::unique_ptr<TErreurChaineEnDuree> ChaineEnDuree(const std::string& texte,
                                                                TypeDuree& d) const = 0;
};

// Hours and minutes for users: "1h30", "1 234h05", "- 1h30".
class TFormateurDureeEnHeuresEtMinutes : public TCustomFormateurDuree {
public:
    TFormateurDureeEnHeuresEtMinutes(std::string separateurHeure, std::string uniteMinutes,
                                     std::string separateurMilliers);
    // The system's formatter: "h", no minutes unit, the regional thousands separator.
    static TFormateurDureeEnHeuresEtMinutes ParDefaut();

    void DureeEnChaine(TypeDuree d, std::string& texte) const override;
    std::unique_ptr<TErreurChaineEnDuree> ChaineEnDuree(const std::string& texte,
                                                        TypeDuree& d) const override;

private:
    std::string separateurHeure_;
    std::string uniteMinutes_;
    std::string separateurMilliers_;
    std::string lettresUnites_;
    std::string caracteresGroupage_;
};

// Words for traces: "1.5 soit 1 jour 12 heures", "NAN", "+ infini".
class TFormateurDureePourDebogage : public TCustomFormateurDuree {
public:
    void DureeEnChaine(TypeDuree d, std::string& texte) const override;
    std::unique_ptr<TErreurChaineEnDuree> ChaineEnDuree(const std::string& texte,
                                                        TypeDuree& d) const override;
};

}  // namespace korvale

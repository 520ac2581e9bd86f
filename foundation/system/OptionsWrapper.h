#pragma once
// Options wrappers: each debug or test switch of the system is an ordinary variable; a
// wrapper declares it with a dotted path, a description and a default, keeps the values
// and the defaults in two property trees, copies edited values back into the variables
// (Appliquer) and saves the values as XML next to the program (Enregistrer). The system
// never reads these files back.
//
// Use, on the main thread: Initialiser (trees from the variables), ModifierOption /
// RetablirValeurParDefaut per change, Appliquer, then Enregistrer or SupprimerFichier.
// An option index is its position among the leaves of the values tree in sorted path
// order. Declaring a path twice throws EStringListError; saving never reports an error.
// The variables must outlive the wrapper.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/Proprietes.h"

namespace korvale {

// The description of an enumeration (or of a set's element type): its name and the names
// of its values in order.
struct TDescriptionType {
    std::string Nom;
    std::vector<std::string> NomsValeurs;
};

class TAutreInfo {
public:
    std::string Description;
    std::string NomType;
    std::vector<std::string> NomsValeurs;
};

// The option editor of the options screen.
class IOptionSaisiesDiverses {
public:
    virtual ~IOptionSaisiesDiverses() = default;
    // True when the value was changed.
    virtual bool Saisir(TypeValeurProp& valeur, const std::string& titre, void* ecran,
                        const std::vector<std::string>& nomsValeurs) = 0;
};

class TOptionsWrapper {
public:
    explicit TOptionsWrapper(std::string nom);
    virtual ~TOptionsWrapper() = default;
    TOptionsWrapper(const TOptionsWrapper&) = delete;
    TOptionsWrapper& operator=(const TOptionsWrapper&) = delete;

    // Mode 0 declares every option, mode 1 copies the values into the variables.
    virtual void DeclarerOptions(int32_t mode) = 0;

    void DeclarerEntier(const std::string& chemin, int32_t& variable, const int32_t& defaut,
                        const std::string& description, int32_t mode);
    void DeclarerEnumere(const std::string& chemin, uint8_t& variable, const uint8_t& defaut,
                         const std::string& description, const TDescriptionType& type,
                         int32_t mode);
    void DeclarerCardinal(const std::string& chemin, uint32_t& variable, const uint32_t& defaut,
                          const std::string& description, int32_t mode);
    void DeclarerInt64(const std::string& chemin, int64_t& variable, const int64_t& defaut,
                       const std::string& description, int32_t mode);
    void DeclarerExtended(const std::string& chemin, long double& variable,
                          const long double& defaut, const std::string& description,
                          int32_t mode);
    void DeclarerDateTime(const std::string& chemin, double& variable, const double& defaut,
                          const std::string& description, int32_t mode);
    void DeclarerChaine(const std::string& chemin, std::string& variable,
                        const std::string& defaut, const std::string& description, int32_t mode);
    void DeclarerBooleen(const std::string& chemin, bool& variable, const bool& defaut,
                         const std::string& description, int32_t mode);
    // Sets of taille bytes (at most 32); the typed form records the element type's names.
    void DeclarerEnsembleType(const std::string& chemin, uint8_t* variable, const uint8_t* defaut,
                              const std::string& description, int32_t taille,
                              const TDescriptionType& typeEnsemble, int32_t mode);
    void DeclarerEnsemble(const std::string& chemin, uint8_t* variable, const uint8_t* defaut,
                          const std::string& description, int32_t taille, int32_t mode);
    void DeclarerGroupe(const std::string& nom);

    void Vider();
    void Initialiser();
    void Appliquer();

    int32_t DonnerNombreOptions() const;
    // False for an index out of range.
    bool DonnerOption(int32_t indice, std::string& chemin, TypeValeurProp& valeur) const;
    std::string DonnerNomOption(int32_t indice) const;
    std::string DonnerDescriptionOption(int32_t indice) const;
    std::string DonnerTypeOption(int32_t indice) const;
    std::string DonnerTexteValeurOption(int32_t indice) const;
    bool EstValeurParDefaut(int32_t indice) const;
    bool RetablirValeurParDefaut(int32_t indice);
    bool ModifierOption(int32_t indice, void* ecran);

    void AffecterEditeur(std::shared_ptr<IOptionSaisiesDiverses> editeur) {
        editeur_ = std::move(editeur);
    }
    // The program's folder by default.
    void AffecterDossier(const std::string& dossier) { dossier_ = dossier; }
    std::string DonnerNomFichier() const;
    // Writes through a temporary file and a rename; failures leave the old file as it was.
    void Enregistrer() const;
    void SupprimerFichier() const;

    const TProprietes& Valeurs() const { return valeurs_; }
    const std::string& Nom() const { return nom_; }

private:
    void AjouterDescription(const std::string& chemin, const std::string& description,
                            const TDescriptionType* type);
    const TAutreInfo* Info(const std::string& chemin) const;

    std::string nom_;
    TProprietes valeurs_;
    TProprietes defauts_;
    std::vector<std::pair<std::string, std::unique_ptr<TAutreInfo>>> descriptions_;
    std::shared_ptr<IOptionSaisiesDiverses> editeur_;
    std::string dossier_;
};

}  // namespace korvale

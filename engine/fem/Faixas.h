// Ranges of the values a material, a creep law and a shrinkage law may hold, in the engine's
// units (after unit conversion). A value outside its range would divide by zero, take the root
// or the logarithm of a non-positive number, turn a strain's sign, or stand for no concrete.
// The dialogs refuse such a value at OK, and the runs refuse it before they start.
#pragma once

#include <optional>
#include <string>

class TFluencia;
class TMaterial;
class TRetracao;

// A field out of its range: the field as its dialog names it, and the range, in Portuguese.
struct TForaDaFaixa {
    std::string Campo;
    std::string Faixa;
    // "<Campo> fora da faixa: deve ser <Faixa>."
    std::string Mensagem() const;
};

// The first thermal field out of range: conductivity and specific heat (unless tabulated),
// density.
std::optional<TForaDaFaixa> ForaDaFaixaTermica(const TMaterial &m);
// The first mechanical field out of range: the modulus of the chosen law (constant E, the age
// law's a and b, or the strength law's a and b for a modulus from the strength), Poisson's ratio,
// expansion, gravity and fcj28.
std::optional<TForaDaFaixa> ForaDaFaixaMecanica(const TMaterial &m);
// Every field of the material.
std::optional<TForaDaFaixa> ForaDaFaixa(const TMaterial &m);
// The fields of the law's kind.
std::optional<TForaDaFaixa> ForaDaFaixa(const TFluencia &f);
std::optional<TForaDaFaixa> ForaDaFaixa(const TRetracao &r);

// The modulus is zero or negative at every age: a constant E <= 0, or an age law t / (a + b t)
// that never rises above 0 (a <= 0 and b <= 0).
bool ModuloNuncaPositivo(const TMaterial &m);

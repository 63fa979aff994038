/*
 * Checks material, creep and shrinkage values against the ranges the engine needs, returning the
 * first field out of range with its range text, or nothing. TConferencia chains checks and keeps
 * only the first failure, so the order of the calls decides which field is reported. The material
 * check runs the thermal fields before the mechanical ones, and each law checks only the fields
 * its kind uses.
 */
#include "fem/Faixas.h"

#include <cmath>

#include "fem/Fluencia.h"
#include "fem/Material.h"
#include "fem/Retracao.h"
#include "uPlataforma.h"

namespace {

using TResultado = std::optional<TForaDaFaixa>;

// The first failure found is kept; NaN and infinity are out of every range.
class TConferencia {
public:
    // Once a failure is kept, later calls change nothing. isfinite rejects infinity, which passes
    // comparisons such as v > 0.0; NaN already fails them.
    TConferencia &Dentro(bool dentro, double v, const char *campo, const std::string &faixa) {
        if (!r_ && !(std::isfinite(v) && dentro))
            r_ = TForaDaFaixa{campo, faixa};
        return *this;
    }
    TConferencia &Positivo(double v, const char *campo) {
        return Dentro(v > 0.0, v, campo, "maior que 0");
    }
    TConferencia &NaoNegativo(double v, const char *campo, const char *unidade = "") {
        return Dentro(v >= 0.0, v, campo, std::string("no mínimo 0") + unidade);
    }
    TConferencia &Percentual(double v, const char *campo) {
        return Dentro(v >= 0.0 && v <= 100.0, v, campo, "de 0 a 100 %");
    }
    TResultado Resultado() const { return r_; }

private:
    TResultado r_;
};

std::string Num(double v) {
    return FloatToStr(v);
}

// Upper bound for a constant E and, through 1 / kEMaximo, lower bound for the age law's b.
constexpr double kEMaximo = 1000.0; // GPa: beyond any concrete or rock

} // namespace

std::string TForaDaFaixa::Mensagem() const {
    return Campo + " fora da faixa: deve ser " + Faixa + ".";
}

// Conductivity and specific heat are checked only when no function for them is set. Density is
// always checked.
std::optional<TForaDaFaixa> ForaDaFaixaTermica(const TMaterial &m) {
    TConferencia c;
    if (!m.GetFuncaoCondutividade()) {
        c.Positivo(m.GetKx(), "Condutividade Térmica (Direção X)");
        c.Positivo(m.GetKy(), "Condutividade Térmica (Direção Y)");
    }
    c.Positivo(m.GetDensidade(), "Densidade");
    if (!m.GetFuncaoCalorEspecifico())
        c.Positivo(m.GetCalorEspecifico(), "Calor Específico");
    return c.Resultado();
}

std::optional<TForaDaFaixa> ForaDaFaixaMecanica(const TMaterial &m) {
    TConferencia c;
    // A constant E is bounded directly. The age law's a and b are checked only when E comes
    // neither from a constant nor from the strength. A modulus from the strength is checked only
    // through its strength law below.
    if (m.GetEConstante()) {
        const double e = m.GetEConstanteValor();
        c.Dentro(e > 0.0 && e <= kEMaximo, e, "Módulo de Elasticidade (E)",
                 "maior que 0 e no máximo " + Num(kEMaximo) + " GPa");
    } else if (!m.GetEDaResistencia()) {
        // E(t) = t / (a + b t): a > 0 keeps age 0 defined; b bounds the final modulus 1 / b.
        c.Positivo(m.GetEa(), "a da lei E(t)= t / ( a + b.t )");
        // For kEMaximo = 1000 this gives bMin = 0.001. A b of 0.0005 would allow a final modulus
        // of 2000 GPa and is refused.
        const double bMin = 1.0 / kEMaximo;
        c.Dentro(m.GetEb() >= bMin, m.GetEb(), "b da lei E(t)= t / ( a + b.t )",
                 "no mínimo " + Num(bMin) + " 1/GPa (o módulo final, 1/b, não passa de " +
                     Num(kEMaximo) + " GPa)");
    }
    if (m.GetEDaResistencia() || m.GetMaturidade()) {
        // ft(t) = t / (a + b t), evaluated under maturity whatever gives E, must stay defined
        // and not negative at every age.
        const char *a = "a da lei ft(t)= t / ( a + b.t )", *b = "b da lei ft(t)= t / ( a + b.t )";
        c.NaoNegativo(m.GetFTa(), a);
        // With a = 0 the law reduces to ft = 1 / b, so b must be strictly positive. With a > 0, b
        // = 0 passes and gives ft = t / a.
        if (m.GetFTa() == 0.0)
            c.Dentro(m.GetFTb() > 0.0, m.GetFTb(), b, "maior que 0 quando a é 0");
        else
            c.NaoNegativo(m.GetFTb(), b);
    }
    const double nu = m.GetPoisson();
    // Both bounds are open, so -1 and 0.5 themselves are refused.
    c.Dentro(nu > -1.0 && nu < 0.5, nu, "Coeficiente de Poisson",
             "maior que " + Num(-1.0) + " e menor que " + Num(0.5));
    c.NaoNegativo(m.GetAlfa(), "Coef. de Dilatação Térmica");
    c.NaoNegativo(m.GetGravidade(), "Aceleração da Gravidade");
    c.Positivo(m.GetFcj28(), "fcj aos 28 dias");
    return c.Resultado();
}

std::optional<TForaDaFaixa> ForaDaFaixa(const TMaterial &m) {
    // The mechanical fields are checked only when every thermal field passes.
    if (auto r = ForaDaFaixaTermica(m))
        return r;
    return ForaDaFaixaMecanica(m);
}

std::optional<TForaDaFaixa> ForaDaFaixa(const TFluencia &f) {
    TConferencia c;
    switch (f.Tipo) {
    case TFluencia::kModuloEfetivo:
        c.NaoNegativo(f.CoefFluencia, "Coef. de Fluência Final");
        c.NaoNegativo(f.TempoFluencia, "Tempo");
        break;
    case TFluencia::kBureauReclamation:
        // The compliance 1/E + (B/x + A) ln(x + 1) stays positive at every age.
        c.NaoNegativo(f.A, "A de F(t') = A + B / t'");
        c.NaoNegativo(f.B, "B de F(t') = A + B / t'");
        break;
    case TFluencia::kACI209:
        c.Percentual(f.Umidade, "Umidade Relativa Ambiente");
        c.NaoNegativo(f.Abatimento, "Abatimento Tronco de Cone", " mm");
        c.Percentual(f.Finos, "Agm / Agt");
        c.Percentual(f.Ar, "Teor de Ar Incorporado");
        break;
    // Kinds not listed check nothing and report no failure.
    default:
        break;
    }
    return c.Resultado();
}

std::optional<TForaDaFaixa> ForaDaFaixa(const TRetracao &r) {
    TConferencia c;
    const double hAmb = r.UmidadeAmbiente, h0 = r.UmidadeInicial;
    c.Percentual(hAmb, "Umidade relativa atmosférica");
    const char *poros = "Umidade relativa inicial dos poros";
    if (r.Tipo == TRetracao::kBazant)
        // The law divides by h0 - hAmb; below hAmb the pores would take water up.
        c.Dentro(h0 > hAmb && h0 <= 100.0, h0, poros,
                 "maior que a umidade relativa atmosférica (" + Num(hAmb) +
                     " %) e no máximo 100 %");
    else
        c.Percentual(h0, poros);
    const char *fcm = "Resistência Média à Compressão aos 28 dias";
    // When BetaSC is not positive, the bound cannot be formed and only fcm > 0 is required.
    if (r.Tipo == TRetracao::kCEB && r.BetaSC > 0.0) {
        // The notional strain (160 + 10 betaSC (9 - fcm / 10)) 1e-6 turns its sign beyond this.
        const double fcmMax = 90.0 + 160.0 / r.BetaSC;
        c.Dentro(r.Fcm28 > 0.0 && r.Fcm28 < fcmMax, r.Fcm28, fcm,
                 "maior que 0 e menor que " + Num(fcmMax) + " MPa");
    } else {
        c.Positivo(r.Fcm28, fcm);
    }
    if (r.Tipo == TRetracao::kBazant)
        c.NaoNegativo(r.RetracaoFinal, "Retração final");
    return c.Resultado();
}

// A modulus from the strength is never reported here. The negated comparison also returns true for
// a NaN constant E.
bool ModuloNuncaPositivo(const TMaterial &m) {
    if (m.GetEConstante())
        return !(m.GetEConstanteValor() > 0.0);
    return !m.GetEDaResistencia() && m.GetEa() <= 0.0 && m.GetEb() <= 0.0;
}

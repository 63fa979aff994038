// Strains, stresses, maxima, step files and result queries of the stress analysis.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "fem/AnaliseTensional.h"
#include "fem/ArquivosPasso.h"
#include "fem/ArquivosTensional.h"
#include "fem/Fluencia.h"
#include "fem/Material.h"
#include "fem/Retracao.h"
#include "fem/Tempo.h"
#include "uPlataforma.h"

// Both outputs are reset first. Only ACI 209 creep sets phi, from the ratio of total area to
// perimeter, times 1000, at the current time. A null or other law leaves phi at 0, and retracao
// always stays 0 here.
void TAnaliseTensional::LeisDeformacao(int, TFluencia *f, double &phi, double &retracao) {
    phi = 0.0;
    retracao = 0.0;
    if (f && f->Tipo == TFluencia::kACI209) {
        f->CoeficienteACI(Divide(AreaTotal, Perimetro) * 1000.0, Tempo->GetTempoAtual());
        phi = f->Phi;
    }
}

// Each element's strain increment is the sum, over its three nodes, of its B blocks times the node
// displacements. gl holds 1-based degree-of-freedom numbers, hence the - 1. The increments are
// then added to the accumulated strains.
void TAnaliseTensional::CalculaDeformacoes() {
    const double *u = Deslocamentos.Dados();
    double *inc = IncrementosDeformacoes.Dados();
    const int ne = int(DadosElementos.size());
    for (int e = 1; e <= ne; ++e) {
        const TDadosElemento &d = DadosElementos[std::size_t(e - 1)];
        double ex = 0.0, ey = 0.0, gxy = 0.0;
        for (std::size_t k = 0; k < 3; ++k) {
            const double ux = u[d.gl[2 * k] - 1], uy = u[d.gl[2 * k + 1] - 1];
            const TBlocoB &B = d.B[k];
            ex += B(1, 1) * ux + B(1, 2) * uy;
            ey += B(2, 1) * ux + B(2, 2) * uy;
            gxy += B(3, 1) * ux + B(3, 2) * uy;
        }
        // The shrinkage increment the step imposed (the laws were evaluated at assembly).
        const double retracao = IncrementosRetracao[e];
        // Each element takes three entries starting at 3(e - 1): element 2 uses 3, 4 and 5.
        // Shrinkage is taken off the two normal strains only, never the shear.
        double *p = inc + 3 * (e - 1);
        p[0] = ex - retracao;
        p[1] = ey - retracao;
        p[2] = gxy;
    }
    Deformacoes.Soma(Deformacoes, IncrementosDeformacoes);
}

// Turns each element's strain increment into a stress increment through that element's D matrix. D
// depends on the element's material, creep law, mean strength, age and creep factor.
void TAnaliseTensional::CalculaTensoes() {
    // Held prescribed displacements restrain the body as supports do.
    const bool comApoios = (ApoiosAtuais && ApoiosAtuais->Nos.GetTamanho() > 0) ||
                           (DeslocamentosPrescritos && !GrausPrescritos.empty());
    const int ne = int(DadosElementos.size());
    const double *inc = IncrementosDeformacoes.Dados();
    const double *termicas = DeformacoesTermicas.Dados();
    double *dsig = IncrementosTensoes.Dados();
    TMaterial::TMatrizD D;
    for (int e = 1; e <= ne; ++e) {
        MaterialDoElemento(e);
        TMaterial &m = *MaterialAtual;
        const TElementoTriangular *el = Dominio->GetElemento(e);
        double tm = 0.0;
        // The mean nodal temperature is computed only for materials with a conductivity or
        // specific heat function; otherwise 0 is stored.
        if (m.GetFuncaoCondutividade() || m.GetFuncaoCalorEspecifico()) {
            for (int k = 1; k <= 3; ++k)
                tm += TemperaturasAtuais[el->GetNo(k)->Numero];
            tm /= 3.0;
        }
        TemperaturasMediasElementos[e] = tm;
        TFluencia *f = FluenciaDoElemento(e);
        PreencheResistencias(e);
        MatrizDElemento(m, f, ResistenciaMedia(m), IdadesElementos[e], FatoresFluencia[e], D);
        const std::size_t p = std::size_t(3 * (e - 1));
        double de[3] = {inc[p], inc[p + 1], inc[p + 2]};
        // Thermal strain is subtracted only when supports or held prescribed displacements exist;
        // otherwise the full increment goes through D.
        if (comApoios)
            for (std::size_t c = 0; c < 3; ++c)
                de[c] -= termicas[p + c];
        for (std::size_t i = 0; i < 3; ++i)
            dsig[p + i] = D[i][0] * de[0] + D[i][1] * de[1] + D[i][2] * de[2];
    }
}

// Adds the step's increments to the stresses first, then looks for a principal stress above the
// running TensaoMaxima. Returns true only when a new maximum was found, and then stores its
// element number (1-based) and centroid.
bool TAnaliseTensional::AtualizaMaximos() {
    Tensoes.Soma(Tensoes, IncrementosTensoes);
    const double *s = Tensoes.Dados();
    double maximo = TensaoMaxima;
    int j = -1;
    // The tension an element carries is its largest principal stress, whatever the direction.
    for (int e = 0, n = Tensoes.GetTamanho() / 3; e < n; ++e) {
        const double sx = s[3 * e], sy = s[3 * e + 1], txy = s[3 * e + 2];
        const double meio = (sx - sy) / 2.0;
        // For example, sx = 3, sy = 1 and txy = 0 give meio = 1 and sigma1 = 2 + 1 = 3.
        const double sigma1 = (sx + sy) / 2.0 + std::sqrt(meio * meio + txy * txy);
        // Only positive tension counts. A tie does not replace the earlier element.
        if (sigma1 > 0.0 && sigma1 > maximo) {
            maximo = sigma1;
            j = e;
        }
    }
    if (j < 0)
        return false;
    TensaoMaxima = maximo;
    ElementoTensaoMaxima = j + 1;
    const TDadosElemento &d = DadosElementos[std::size_t(j)];
    XTensaoMaxima = d.xc;
    YTensaoMaxima = d.yc;
    return true;
}

void TAnaliseTensional::GravaDeformacoes(int i) {
    GravaArquivoDeformacoes(ArquivoDeformacao(i), Deformacoes, Buffer);
}

void TAnaliseTensional::GravaTensoes(int i) {
    GravaArquivoTensoes(ArquivoTensao(i), Tensoes, Buffer);
}

// v is replaced with a fresh vector read from the step file for t. Strains also update the stored
// extremes, while stresses in LeTensoes do not.
void TAnaliseTensional::LeDeformacoes(std::unique_ptr<TVetor> &v, double t) {
    v = std::make_unique<TVetor>();
    LeArquivoValores(ArquivoDeformacao(PassoDoArquivo(t)), *v);
    AtualizaExtremos(*v);
}

void TAnaliseTensional::LeTensoes(std::unique_ptr<TVetor> &v, double t) {
    v = std::make_unique<TVetor>();
    LeArquivoValores(ArquivoTensao(PassoDoArquivo(t)), *v);
}

// Returns the stress component (0, 1 or 2) of the first element that contains (x, y), read from
// the step file for t. Returns false when no element contains the point.
bool TAnaliseTensional::ValorNoPonto(double &valor, double x, double y, double t, int componente) {
    if (componente < 0 || componente > 2)
        throw std::invalid_argument("component " + std::to_string(componente));
    const std::string arquivo = ArquivoTensao(PassoDoArquivo(t));
    TVetor v;
    LeArquivoValores(arquivo, v);
    for (int e = 1; e <= Dominio->GetNumElementos(); ++e) {
        if (!Dominio->GetElemento(e)->ContemPonto(x, y))
            continue;
        // Stress is constant over a linear triangle: the element's own entry.
        const int i = 3 * e - 2 + componente;
        if (i > v.GetTamanho())
            throw EInOutError(arquivo + ": Leitura além do fim do arquivo");
        valor = v[i];
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Laws by layer

void TAnaliseTensional::SetNumCamadasLeis(int n) {
    // A negative count is treated as 0, and existing laws beyond n are dropped.
    FluenciasCamadas.resize(std::size_t(std::max(n, 0)));
    RetracoesCamadas.resize(std::size_t(std::max(n, 0)));
}

// Layers are numbered from 1, and the list grows on demand to reach layer i.
void TAnaliseTensional::SetFluenciaCamada(int i, std::unique_ptr<TFluencia> f) {
    if (i < 1)
        throw std::out_of_range("layer " + std::to_string(i));
    if (i > int(FluenciasCamadas.size()))
        FluenciasCamadas.resize(std::size_t(i));
    FluenciasCamadas[std::size_t(i - 1)] = std::move(f);
}

void TAnaliseTensional::SetRetracaoCamada(int i, std::unique_ptr<TRetracao> r) {
    if (i < 1)
        throw std::out_of_range("layer " + std::to_string(i));
    if (i > int(RetracoesCamadas.size()))
        RetracoesCamadas.resize(std::size_t(i));
    RetracoesCamadas[std::size_t(i - 1)] = std::move(r);
}

// A layer out of range gives nullptr, the same as a layer with no law set.
TFluencia *TAnaliseTensional::GetFluenciaCamada(int i) const {
    return i >= 1 && i <= int(FluenciasCamadas.size()) ? FluenciasCamadas[std::size_t(i - 1)].get()
                                                       : nullptr;
}

TRetracao *TAnaliseTensional::GetRetracaoCamada(int i) const {
    return i >= 1 && i <= int(RetracoesCamadas.size()) ? RetracoesCamadas[std::size_t(i - 1)].get()
                                                       : nullptr;
}

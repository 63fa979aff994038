/*
 * Runs the stress analysis of a model built in layers, where each stage is a mesh of the layers
 * placed so far and the run moves from stage to stage as time passes. AvancaEtapas leaves every
 * stage whose end has passed. For each one, MudaEtapa writes the old stage's strains, queues the
 * own loads of a stage left without a solved step, and carries stresses, strains and equivalent
 * ages from the old elements to the new mesh. CorrecaoDaMudanca then turns the imbalance of the
 * carried state into a load vector that MontaSistema adds to the right-hand side. EtapaAtual,
 * Dominio, EtapaResolvida, MudouEtapa, CargasPendentes and Correcao are the state these steps
 * share, and they depend on this order of calls.
 */
#include "fem/AnaliseCamadasTensional.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "fem/ArquivosPasso.h"
#include "fem/ArquivosTensional.h"
#include "fem/Camadas.h"
#include "fem/ElementosEtapa.h"
#include "fem/Fluencia.h"
#include "fem/ForcaTensional.h"
#include "fem/Material.h"
#include "fem/Retracao.h"
#include "fem/SubDominios.h"
#include "fem/Tempo.h"
#include "uPlataforma.h"

// The base gets no domain. The per-layer initial strains are sized to the number of stages, and
// Dominio points at stage 1 only when there is at least one stage.
TAnaliseCamadasTensional::TAnaliseCamadasTensional(TCamadas *camadas)
    : TAnaliseTensional(nullptr), Camadas(camadas) {
    const int n = camadas->GetNumEtapas();
    DeformacaoInicialX = TVetor(n);
    DeformacaoInicialY = TVetor(n);
    TemDeformacaoInicial = TVetorBooleano(n);
    if (n >= 1)
        Dominio = camadas->GetEtapa(1);
}

// Example: stage 3 gives the prefix, then "3", then the stage termination, inside the default
// folder.
std::string TAnaliseCamadasTensional::ArquivoElementosEtapaDeform(int k) {
    return (PastaPadrao() / (kNomeElementosEtapaDeform + std::to_string(k) + kTerminacaoEtapa))
        .string();
}

// Valid layers run from 1 to the number of stages given at construction; any other index throws
// out_of_range, so the accessors below never index outside the vectors.
void TAnaliseCamadasTensional::VerificaCamada(int i) const {
    if (i < 1 || i > DeformacaoInicialX.GetTamanho())
        throw std::out_of_range("layer " + std::to_string(i));
}

double TAnaliseCamadasTensional::GetDeformacaoInicialX(int i) const {
    VerificaCamada(i);
    return DeformacaoInicialX[i];
}
double TAnaliseCamadasTensional::GetDeformacaoInicialY(int i) const {
    VerificaCamada(i);
    return DeformacaoInicialY[i];
}
bool TAnaliseCamadasTensional::GetTemDeformacaoInicial(int i) const {
    VerificaCamada(i);
    return TemDeformacaoInicial.Get(i);
}
void TAnaliseCamadasTensional::SetDeformacaoInicialX(int i, double d) {
    VerificaCamada(i);
    DeformacaoInicialX[i] = d;
}
void TAnaliseCamadasTensional::SetDeformacaoInicialY(int i, double d) {
    VerificaCamada(i);
    DeformacaoInicialY[i] = d;
}
void TAnaliseCamadasTensional::SetTemDeformacaoInicial(int i, bool b) {
    VerificaCamada(i);
    TemDeformacaoInicial.Set(i, b);
}

// A layer's placement instant is the initial instant of the stage with the same index as the layer
// found at elevation y.
double TAnaliseCamadasTensional::InicioCamada(double y) const {
    return Camadas->GetEtapa(Camadas->CamadaDaElevacao(y))->InstanteInicial;
}

double TAnaliseCamadasTensional::InstanteColocacaoElemento(int i) const {
    return InicioCamada(Dominio->GetElemento(i)->YCentro());
}

int TAnaliseCamadasTensional::EtapaDoTempo(double t) {
    return Camadas->EtapaDoTempo(t, *Tempo);
}

// The mesh is reloaded unless all three hold: the stage is already current, Dominio is that stage,
// and its mesh still has nodes.
void TAnaliseCamadasTensional::CarregaMalhaEtapa(int k) {
    // Loading another stage elsewhere (the thermal pass shares the layers) empties this one.
    if (k == EtapaAtual && Dominio == Camadas->GetEtapa(k) && Dominio->GetMalha()->GetNumNos() > 0)
        return;
    EtapaAtual = k;
    Camadas->CarregaMalhaEtapa(k);
    Dominio = Camadas->GetEtapa(k);
}

// ---------------------------------------------------------------------------------------------
// Zones and laws

bool TAnaliseCamadasTensional::PontoNoSubDominio(int k, double x, double y) const {
    return PontoNoContorno(Camadas->GetSubDominio(k)->GetMalha(), x, y);
}

int TAnaliseCamadasTensional::SubDominioDoPonto(double x, double y) const {
    return DominioDoPonto(
        Camadas->GetNumZonas(), [this](int k) { return Camadas->GetSubDominio(k)->GetMalha(); },
        [&](int k) { return PontoNoSubDominio(k, x, y); });
}

// Sets the element's creep origin and shrinkage drying start to its layer's placement, and records
// that instant in IdadesElementos, which is indexed by the 1-based element number. It returns the
// element's zone number.
int TAnaliseCamadasTensional::ZonaComLeis(int e) {
    const TDadosElemento &d = DadosElementos[std::size_t(e - 1)];
    const double origem = InicioCamada(d.yc);
    if (TFluencia *f = GetFluenciaCamada(d.subdominio))
        f->SetT0(origem);
    if (TRetracao *r = GetRetracaoCamada(d.subdominio))
        r->SetInicioSecagem(origem);
    IdadesElementos[e] = origem;
    return d.subdominio;
}

// Falls back to the own domain's material when the element has no zone (0) or its zone has no
// material.
void TAnaliseCamadasTensional::MaterialDoElemento(int e) {
    SubDominioAtual = DadosElementos[std::size_t(e - 1)].subdominio;
    const TDominio *z = SubDominioAtual ? Camadas->GetSubDominio(SubDominioAtual) : nullptr;
    MaterialAtual = z && z->GetMaterial() ? z->GetMaterial() : DominioProprio->GetMaterial();
}

// ZonaComLeis runs first for its side effect, so that the creep law returned already has its
// origin at this element's placement.
TFluencia *TAnaliseCamadasTensional::FluenciaDoElemento(int e) {
    return GetFluenciaCamada(ZonaComLeis(e));
}

void TAnaliseCamadasTensional::LeisDeformacao(int e, TFluencia *f, double &phi, double &retracao) {
    // The base computes phi and the shrinkage first; a zone with its own shrinkage law then
    // replaces the shrinkage value.
    TAnaliseTensional::LeisDeformacao(e, f, phi, retracao);
    TRetracao *r = GetRetracaoCamada(DadosElementos[std::size_t(e - 1)].subdominio);
    if (!r)
        return;
    TDadosElemento &d = DadosElementos[std::size_t(e - 1)];
    // A negative distance marks it as not yet computed, so the distance to the boundary is
    // computed once per element and then reused.
    if (d.distanciaContorno < 0.0)
        d.distanciaContorno = Dominio->GetMalha()->DistanciaAoContorno(e);
    r->SetArea(AreaTotal);
    r->SetPerimetro(Perimetro);
    // Nothing shrinks before its placement: in the element's first step the increment is the
    // whole strain, also when the placement falls inside the step.
    const bool primeiro = PrimeiroPassoDoRun || Tempo->NasceNoPassoAtual(IdadesElementos[e]);
    retracao = r->IncrementoRetracao(d.distanciaContorno, Tempo->GetTempoAtual(),
                                     Tempo->GetDtPasso(), primeiro);
}

// True as soon as any layer has a creep or a shrinkage law; false when every entry is empty.
bool TAnaliseCamadasTensional::TemLeisDeformacao() const {
    for (const auto &f : FluenciasCamadas)
        if (f)
            return true;
    for (const auto &r : RetracoesCamadas)
        if (r)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// The run

void TAnaliseCamadasTensional::Roda() {
    const int n = Camadas->GetNumEtapas();
    if (n < 1)
        throw std::invalid_argument("layered model without stages");
    // Every run starts on stage 1. Stage 1 starts at the analysis start and the last stage ends at
    // the analysis end, and there are two degrees of freedom per node.
    EtapaAtual = 1;
    PassosFeitos = 0;
    Dominio = Camadas->GetEtapa(1);
    Dominio->SetInstanteInicial(Tempo->GetTempoInicial());
    Camadas->GetEtapa(n)->SetInstanteFinal(Tempo->GetTempoFinal());
    GrausLiberdade = 2 * Dominio->GetMalha()->GetNumNos();
    // Clears what a previous run left, so that the first stage change neither queues loads against
    // a stale solved stage nor replays old pending loads.
    MalhaAnterior.reset();
    EtapaResolvida = 0;
    CargasPendentes.clear();
    TAnaliseTensional::Roda();
    AvisaCamadasNaoColocadas();
}

// Lists the stages after the one reached at the end of the run. Example: reached stage 2 of 5
// gives "3 (...), 4 (...) e 5 (...)", with plural wording; reached 4 of 5 gives only stage 5 and
// singular wording.
void TAnaliseCamadasTensional::AvisaCamadasNaoColocadas() const {
    const int n = Camadas->GetNumEtapas();
    if (EtapaAtual >= n)
        return;
    std::string camadas;
    for (int k = EtapaAtual + 1; k <= n; ++k) {
        if (k > EtapaAtual + 1)
            camadas += k == n ? " e " : ", ";
        AppendInteiro(camadas, k);
        camadas += " (início em " + FloatToStr(Camadas->GetEtapa(k)->InstanteInicial) + " h)";
    }
    const bool uma = EtapaAtual + 1 == n;
    MostraMensagem(TTipoMensagem::Aviso,
                   std::string("Atenção : ") + (uma ? "a camada " : "as camadas ") + camadas +
                       (uma ? " não começa" : " não começam") +
                       " antes do tempo final da análise (" + FloatToStr(Tempo->GetTempoFinal()) +
                       " h) e " + (uma ? "não foi colocada" : "não foram colocadas") +
                       ": os resultados não " + (uma ? "a incluem" : "as incluem") + ". Para " +
                       (uma ? "incluí-la" : "incluí-las") +
                       ", aumente o tempo final em \"Configurações\" > \"Tempo\".");
}

void TAnaliseCamadasTensional::Prepara() {
    Dominio = Camadas->GetEtapa(EtapaAtual);
    // A mesh left empty by another stage's load is read back from its file before the base
    // prepares the system.
    if (Dominio->GetMalha()->GetNumNos() == 0)
        Camadas->CarregaMalhaEtapa(EtapaAtual);
    TAnaliseTensional::Prepara();
}

void TAnaliseCamadasTensional::DeslocamentosIniciais() {
    // Only for a stage marked with an initial strain. A fixed zone takes its DeslocamentoX value;
    // any other element takes its layer's values, found by centroid elevation. Nodes shared by
    // several elements keep the values of the last element visited.
    if (EtapaAtual <= TemDeformacaoInicial.GetTamanho() && TemDeformacaoInicial.Get(EtapaAtual)) {
        for (int e = 1; e <= Dominio->GetNumElementos(); ++e) {
            const TDadosElemento &d = DadosElementos[std::size_t(e - 1)];
            const TDominio *z = d.subdominio ? Camadas->GetSubDominio(d.subdominio) : nullptr;
            double dx, dy;
            if (z && z->Fixo) {
                dx = dy = z->DeslocamentoX;
            } else {
                const int camada = Camadas->CamadaDaElevacao(d.yc);
                dx = DeformacaoInicialX[camada];
                dy = DeformacaoInicialY[camada];
            }
            for (std::size_t k = 0; k < 3; ++k) {
                Deslocamentos[d.gl[2 * k]] = dx;
                Deslocamentos[d.gl[2 * k + 1]] = dy;
            }
        }
    }
    AtualizaExtremos(Deslocamentos);
}

bool TAnaliseCamadasTensional::UsaMaturidade() const {
    // Maturity is in use when the default material or any zone's material has both E from strength
    // and a maturity law.
    auto usa = [](const TMaterial *m) { return m && m->GetEDaResistencia() && m->GetMaturidade(); };
    if (usa(DominioProprio->GetMaterial()))
        return true;
    for (int z = 1; z <= Camadas->GetNumZonas(); ++z)
        if (usa(Camadas->GetSubDominio(z)->GetMaterial()))
            return true;
    return false;
}

void TAnaliseCamadasTensional::AvancaEtapas() {
    const double t = Tempo->GetTempoAtual();
    MudouEtapa = false;
    Correcao.Limpa();
    // Every stage that ended by now is left, in order, also several within one step.
    EtapaAnterior = EtapaAtual;
    // Dominio changes inside MudaEtapa, so each pass tests the end of the new current stage. The
    // loop stops at the last stage or once t has passed the analysis end.
    while (EtapaAtual < Camadas->GetNumEtapas() && Tempo->Passou(t, Dominio->InstanteFinal) &&
           !Tempo->Passou(t, Tempo->GetTempoFinal())) {
        MudaEtapa();
        MudouEtapa = true;
    }
    // The correction is built only after at least one change; otherwise Correcao stays cleared.
    if (MudouEtapa)
        CorrecaoDaMudanca();
}

void TAnaliseCamadasTensional::MontaSistema() {
    TAnaliseTensional::MontaSistema();
    // The correction is added only when its size matches the system's, which holds after a change
    // because both follow GrausLiberdade.
    if (Correcao.GetTamanho() == b.GetTamanho())
        b.Soma(b, Correcao);
}

// Spreads a side load, given as nodal forces at its two ends, over the new mesh elements the side
// crosses, into f.
void TAnaliseCamadasTensional::DistribuiCarga(const TCargaLado &c, const TMalha &malha,
                                              const TElementosEtapa &grade, TVetor &f) {
    const double dx = c.xb - c.xa, dy = c.yb - c.ya, L = std::hypot(dx, dy);
    // A zero-length side, or one whose length is not a number, adds nothing.
    if (!(L > 0.0))
        return;
    // Tractions at the two ends (a consistent split gives 2 fa - fb = L pa / 2).
    const double pxa = 2.0 * (2.0 * c.fxa - c.fxb) / L, pxb = 2.0 * (2.0 * c.fxb - c.fxa) / L;
    // With consistent forces fa = L(2pa+pb)/6 and fb = L(pa+2pb)/6: a uniform traction 1 on L = 2
    // gives fa = fb = 1 and pa = 2(2−1)/2 = 1.
    const double pya = 2.0 * (2.0 * c.fya - c.fyb) / L, pyb = 2.0 * (2.0 * c.fyb - c.fya) / L;
    // Where the side crosses or leaves element sides, as fractions of its length.
    const double tol = 1e-9;
    // The side's ends bound the first and last pieces; each crossing with an element side adds a
    // split parameter.
    std::vector<double> ts{0.0, 1.0};
    const double xmin = std::min(c.xa, c.xb) - tol * L, xmax = std::max(c.xa, c.xb) + tol * L;
    const double ymin = std::min(c.ya, c.yb) - tol * L, ymax = std::max(c.ya, c.yb) + tol * L;
    const std::size_t ne = std::size_t(grade.NumElementos());
    for (std::size_t e = 0; e < ne; ++e) {
        const double *X = &grade.X[3 * e], *Y = &grade.Y[3 * e];
        // Elements whose bounding box misses the side's bounding box, widened by tol·L, are
        // skipped.
        if (std::max({X[0], X[1], X[2]}) < xmin || std::min({X[0], X[1], X[2]}) > xmax ||
            std::max({Y[0], Y[1], Y[2]}) < ymin || std::min({Y[0], Y[1], Y[2]}) > ymax)
            continue;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t j = (i + 1) % 3;
            const double ex = X[j] - X[i], ey = Y[j] - Y[i];
            const double wx = X[i] - c.xa, wy = Y[i] - c.ya;
            // den is the cross product of the side and the element side; relative to both lengths,
            // near zero means parallel.
            const double den = dx * ey - dy * ex;
            if (std::fabs(den) <= tol * L * std::hypot(ex, ey)) {
                // Parallel: on the side's line, the element side's ends bound pieces.
                if (std::fabs(wx * dy - wy * dx) <= tol * L * L) {
                    ts.push_back((wx * dx + wy * dy) / (L * L));
                    ts.push_back(((wx + ex) * dx + (wy + ey) * dy) / (L * L));
                }
                continue;
            }
            // u is where the crossing falls along the element side. When it lies within that side,
            // the crossing's parameter along the load side is kept; values outside [0,1] are
            // dropped or clamped below.
            const double u = (wx * dy - wy * dx) / den;
            if (u >= -tol && u <= 1.0 + tol)
                ts.push_back((wx * ey - wy * ex) / den);
        }
    }
    std::sort(ts.begin(), ts.end());
    // g = 1/(2√3); the Gauss points sit at the piece's midpoint ± g·(t1−t0), which is ±1/√3 on the
    // half-length.
    const double g = 0.5 / std::sqrt(3.0);
    double t0 = 0.0;
    for (double t1 : ts) {
        // Skips duplicates, negative parameters and pieces shorter than tol.
        if (t1 <= t0 + tol)
            continue;
        if (t1 > 1.0)
            t1 = 1.0;
        const double tm = (t0 + t1) / 2.0, xm = c.xa + tm * dx, ym = c.ya + tm * dy;
        // The piece's midpoint picks the element. Points on a boundary that the search misses are
        // taken from the nearest element within tol·L; pieces with no element are dropped.
        int o = grade.Procura(xm, ym);
        if (o < 0)
            o = grade.ProcuraProximo(xm, ym, tol * L);
        if (o >= 0) {
            const std::size_t u = std::size_t(o);
            const double *X = &grade.X[3 * u], *Y = &grade.Y[3 * u];
            // a2 is twice the signed area, so the shape functions are the barycentric ratios of
            // sub-triangle areas.
            const double a2 = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
            const TElemento *el = malha.GetElemento(o + 1);
            // Two-point Gauss rule: exact for a linear traction times a linear shape function.
            for (double s : {tm - g * (t1 - t0), tm + g * (t1 - t0)}) {
                const double px = c.xa + s * dx, py = c.ya + s * dy;
                // Both Gauss weights are 1; w maps them to the piece's physical half-length.
                const double w = (t1 - t0) * L / 2.0;
                const double qx = w * (pxa + s * (pxb - pxa)), qy = w * (pya + s * (pyb - pya));
                double N[3];
                N[0] = ((X[1] - px) * (Y[2] - py) - (X[2] - px) * (Y[1] - py)) / a2;
                N[1] = ((X[2] - px) * (Y[0] - py) - (X[0] - px) * (Y[2] - py)) / a2;
                N[2] = 1.0 - N[0] - N[1];
                for (int k = 0; k < 3; ++k) {
                    const int no = el->GetNo(k + 1)->Numero;
                    // Degrees of freedom are 1-based: node n has x at 2n−1 and y at 2n.
                    f[2 * no - 1] += qx * N[k];
                    f[2 * no] += qy * N[k];
                }
            }
        }
        t0 = t1;
        // Stops once a piece reaches the side's end, so clamped parameters add no zero-length
        // pieces.
        if (t0 >= 1.0)
            break;
    }
}

// Builds the residual on the new mesh: own weight and applied side loads, minus the nodal forces
// of the carried stresses.
void TAnaliseCamadasTensional::CorrecaoDaMudanca() {
    const TMalha &malha = *Dominio->GetMalha();
    const int ne = Dominio->GetNumElementos();
    TVetor f(GrausLiberdade);
    // The loads applied so far: own weight of the elements born in an earlier step of the run,
    // and the distributed loads.
    const double t = Tempo->GetTempoAtual(), inicio = t - Tempo->GetDtPasso();
    const TForcaTensional *peso = Entradas.PesoProprio;
    double escala = 0.0;
    for (int e = 1; e <= ne; ++e) {
        const TDadosElemento &d = DadosElementos[std::size_t(e - 1)];
        std::array<double, 2> g{0.0, 0.0};
        const double nascimento = InicioCamada(d.yc);
        // Own weight counts only when Passou holds for the step start and the layer's placement,
        // and does not hold for the analysis start and that placement.
        if (peso && Tempo->Passou(inicio, nascimento) &&
            !Tempo->Passou(Tempo->GetTempoInicial(), nascimento)) {
            MaterialDoElemento(e);
            g = peso->ForcasPesoProprio(d.area, MaterialAtual->GetDensidade(),
                                        MaterialAtual->GetGravidade());
        }
        // Less the element forces of the carried stresses.
        const double sx = Tensoes[3 * e - 2], sy = Tensoes[3 * e - 1], txy = Tensoes[3 * e];
        for (std::size_t k = 0; k < 3; ++k) {
            const TBlocoB &B = d.B[k];
            // Nodal force of the element's stresses: area times the transposed strain-displacement
            // block times (sx, sy, txy).
            const double fx = d.area * (B(1, 1) * sx + B(2, 1) * sy + B(3, 1) * txy);
            const double fy = d.area * (B(1, 2) * sx + B(2, 2) * sy + B(3, 2) * txy);
            f[d.gl[2 * k]] += g[0] - fx;
            f[d.gl[2 * k + 1]] += g[1] - fy;
            // escala is the largest force magnitude seen, the reference for deciding below what
            // counts as rounding.
            escala = std::max({escala, std::fabs(fx), std::fabs(fy), std::fabs(g[1])});
        }
    }
    TElementosEtapa grade;
    // The lookup grid is built only when there are side loads. Its values stay zero because only
    // its geometry is searched.
    if (!CargasAplicadas.empty() || !CargasPendentes.empty()) {
        std::vector<double> valores(std::size_t(3 * ne)), xs(valores.size()), ys(valores.size());
        for (int e = 1; e <= ne; ++e)
            for (int j = 1; j <= 3; ++j) {
                const TNo *no = malha.GetElemento(e)->GetNo(j);
                xs[std::size_t(3 * (e - 1) + (j - 1))] = no->X;
                ys[std::size_t(3 * (e - 1) + (j - 1))] = no->Y;
            }
        grade.Define(std::move(valores), std::move(xs), std::move(ys));
    }
    for (const TCargaLado &c : CargasAplicadas) {
        DistribuiCarga(c, malha, grade, f);
        escala = std::max(
            {escala, std::fabs(c.fxa), std::fabs(c.fya), std::fabs(c.fxb), std::fabs(c.fyb)});
    }
    // Where the meshes nest the imbalance is rounding: the step stays as it was.
    std::vector<char> preso(std::size_t(GrausLiberdade), 0);
    // Supported and prescribed degrees of freedom are marked; their residual is not counted and is
    // zeroed at the end.
    if (ApoiosAtuais)
        for (int i = 1; i <= ApoiosAtuais->Nos.GetTamanho(); ++i)
            if (const int g = ApoiosAtuais->Nos[i]; g >= 1 && g <= GrausLiberdade)
                preso[std::size_t(g - 1)] = 1;
    if (DeslocamentosPrescritos)
        for (int g : GrausPrescritos)
            if (g <= GrausLiberdade)
                preso[std::size_t(g - 1)] = 1;
    double pior = 0.0;
    for (int g = 1; g <= GrausLiberdade; ++g)
        if (!preso[std::size_t(g - 1)])
            pior = std::max(pior, std::fabs(f[g]));
    // Example: escala 1e6 gives a threshold of 1e-4; a smaller worst free residual is treated as
    // rounding and discarded.
    bool aplica = pior > 1e-10 * escala;
    if (!aplica)
        f.Zera();
    // The own loads of the stages left within this step act now, and count as applied.
    for (const TCargaLado &c : CargasPendentes) {
        DistribuiCarga(c, malha, grade, f);
        // Pending loads always apply. Moving them to the applied list makes them part of the
        // residual at later changes.
        CargasAplicadas.push_back(c);
        aplica = true;
    }
    CargasPendentes.clear();
    if (!aplica)
        return;
    // Only the free degrees of freedom take it: the supports hold the rest.
    for (int g = 1; g <= GrausLiberdade; ++g)
        if (preso[std::size_t(g - 1)])
            f[g] = 0.0;
    // Constrained entries were zeroed just above; MontaSistema adds this vector once its size
    // matches the system's.
    Correcao = std::move(f);
}

// True when the stage's start falls in the current step, or when a change happened in this step.
bool TAnaliseCamadasTensional::InicioDoPasso() {
    // A stage change always starts the stage: the previous temperatures belong to the old mesh.
    return Tempo->NasceNoPassoAtual(Dominio->InstanteInicial) || MudouEtapa;
}

// Loads placed on every stage follow the base rule; any other load acts only in the stage's first
// step.
bool TAnaliseCamadasTensional::CargaNoPasso(const TForcaTensional &forca, int e,
                                            bool primeiroPasso) const {
    // A load placed on every stage follows the construction; a stage's own load acts on all
    // its edges in the stage's first step, whatever the age of the elements they bound.
    return forca.GetPorEtapas() ? TAnaliseTensional::CargaNoPasso(forca, e, primeiroPasso)
                                : primeiroPasso;
}

// Rebuilt on every call: null before step 2 or on stage 1; otherwise read from stage k's mesh file
// text.
const TMalha *TAnaliseCamadasTensional::MalhaDoPassoAnterior() {
    MalhaAnterior.reset();
    if (Tempo->PassoAtual() >= 2 && EtapaAtual >= 2) {
        MalhaAnterior = std::make_unique<TMalha>(2, 2);
        // The mesh the previous step was computed on.
        const int k = MudouEtapa ? EtapaAnterior : EtapaAtual - 1;
        MalhaAnterior->LeMalhaTexto(TCamadas::ArquivoMalhaEtapa(k).string(),
                                    Camadas->TextoMalhaEtapa(k));
    }
    return MalhaAnterior.get();
}

void TAnaliseCamadasTensional::MudaEtapa() {
    const int k = EtapaAtual;
    const TMalha &velha = *Dominio->GetMalha();
    // The old stage's strains are written before its mesh is replaced.
    GravaElementosEtapaDeform(ArquivoElementosEtapaDeform(k), velha, Deformacoes);
    // A stage left without a step of its own: its own loads act in this step, on the new mesh.
    if (k != EtapaResolvida)
        for (int i = 1; i <= Dominio->GetNumForcasTensionais(); ++i) {
            const TForcaTensional &forca = *Dominio->GetForcaTensional(i);
            if (forca.GetPorEtapas())
                continue;
            // Edge numbers outside the old mesh and interior edges are skipped; each side of a
            // boundary edge becomes one queued side load.
            const TVetorInteiro &arestas = forca.GetArestas();
            for (int j = 1; j <= arestas.GetTamanho(); ++j) {
                const int a = arestas[j];
                if (a < 1 || a > velha.GetNumArestas() || velha.GetAresta(a)->Interna)
                    continue;
                const TContorno *c = velha.GetContorno(a);
                for (int l = 1; l <= c->GetNumLados(); ++l) {
                    // ForcasLado is zeroed first so that each side's forces start from nothing.
                    ForcasLado.Zera();
                    forca.ForcasDistribuidas(ForcasLado, *c->GetLado(l));
                    CargasPendentes.push_back(CargaDoLado(*c->GetLado(l), ForcasLado));
                }
            }
        }

    // The old elements with their nodal equivalent ages, for the look-ups.
    const int nv = velha.GetNumElementos();
    // Old elements with the nodal equivalent ages, three entries per element, indexed by 1-based
    // node number.
    std::vector<double> valores(std::size_t(3 * nv)), xs(valores.size()), ys(valores.size());
    for (int e = 1; e <= nv; ++e)
        for (int j = 1; j <= 3; ++j) {
            const TNo *no = velha.GetElemento(e)->GetNo(j);
            const std::size_t p = std::size_t(3 * (e - 1) + (j - 1));
            valores[p] = IdadesEquivalentes[no->Numero];
            xs[p] = no->X;
            ys[p] = no->Y;
        }
    TElementosEtapa grade;
    grade.Define(std::move(valores), std::move(xs), std::move(ys));
    // Copies taken before the new mesh and system replace the current ones.
    const TVetor tensoes = Tensoes, deformacoes = Deformacoes;

    Camadas->LeMalhaEtapa(k + 1);
    EtapaAtual = k + 1;
    Dominio = Camadas->GetEtapa(k + 1);
    const TMalha &nova = *Dominio->GetMalha();
    GrausLiberdade = 2 * nova.GetNumNos();

    // Stresses and strains of the old element holding each new centroid; none for a new layer.
    const int ne = nova.GetNumElementos();
    // Example: old element o = 0 holds components 1..3 and new element e = 1 takes components
    // 1..3. New elements whose centroid has no old element keep zeros.
    TVetor ts(3 * ne), ds(3 * ne), idades(nova.GetNumNos());
    for (int e = 1; e <= ne; ++e) {
        const TElemento *el = nova.GetElemento(e);
        const int o = grade.Procura(el->XCentro(), el->YCentro());
        if (o < 0)
            continue;
        for (int c = 0; c < 3; ++c) {
            ts[3 * e - 2 + c] = tensoes[3 * o + 1 + c];
            ds[3 * e - 2 + c] = deformacoes[3 * o + 1 + c];
        }
    }
    // Ages are carried only when maturity is in use; nodes outside the old mesh start at age 0.
    const bool maturidade = UsaMaturidade();
    if (maturidade)
        for (int i = 1; i <= nova.GetNumNos(); ++i) {
            const TNo *no = nova.GetNo(i);
            const int o = grade.Procura(no->X, no->Y);
            idades[i] = o >= 0 ? grade.Interpola(o, no->X, no->Y) : 0.0;
        }

    // The new stage's supports come before the system is allocated; initial displacements, then
    // the carried stresses and strains, are set afterwards.
    ApoiosAtuais = GetApoiosEtapa(EtapaAtual);
    AlocaSistema();
    DeslocamentosIniciais();
    Tensoes = ts;
    Deformacoes = ds;
    if (maturidade)
        IdadesEquivalentes = idades;

    Camadas->CarregaMalhaEtapa(EtapaAtual);
    Dominio = Camadas->GetEtapa(EtapaAtual);
    // The title, when a callback is set, shows the new stage's element and node counts.
    if (Entradas.SetTitulo) {
        std::string titulo;
        AppendInteiro(titulo, Dominio->GetNumElementos());
        titulo += "  Elementos    ";
        AppendInteiro(titulo, Dominio->GetMalha()->GetNumNos());
        titulo += "  Nós";
        Entradas.SetTitulo(titulo);
    }
}

void TAnaliseCamadasTensional::PosPasso(int i) {
    // The last step writes the final stage's strains. EtapaResolvida marks the stage as solved, so
    // leaving it later queues none of its own loads.
    if (i == Tempo->GetNumPassos())
        GravaElementosEtapaDeform(ArquivoElementosEtapaDeform(EtapaAtual), *Dominio->GetMalha(),
                                  Deformacoes);
    EtapaResolvida = EtapaAtual;
    TAnaliseTensional::PosPasso(i);
}

void TAnaliseCamadasTensional::HistoricoNoPonto(double x, double y, bool tensao, int componente,
                                                TVetor &tempos, TVetor &valores) {
    // Components 0–2 are the stored sx, sy, txy; 3–5 are σ1, σ2 and τmax from the principal
    // stresses.
    if (componente < 0 || componente > 5)
        throw std::invalid_argument("component " + std::to_string(componente));
    tempos.Limpa();
    valores.Limpa();
    TVetor v;
    for (int s = 1; s <= PassosFeitos; ++s) {
        const double t = Tempo->GetTempoInicial() + Tempo->TempoDoPasso(s);
        // Each step loads the mesh of the stage its time falls in and reads that step's value
        // file.
        CarregaMalhaEtapa(EtapaDoTempo(t));
        const std::string arquivo = tensao ? ArquivoTensao(s) : ArquivoDeformacao(s);
        LeArquivoValores(arquivo, v);
        int e = 0;
        // Linear search for the first element that contains the point; steps where none does are
        // skipped.
        for (int i = 1; i <= Dominio->GetNumElementos() && e == 0; ++i)
            if (Dominio->GetElemento(i)->ContemPonto(x, y))
                e = i;
        if (e == 0)
            continue;
        // A file holding fewer than three values per element up to e throws instead of reading
        // past its end.
        if (3 * e > v.GetTamanho())
            throw EInOutError(arquivo + ": Leitura além do fim do arquivo");
        const double sx = v[3 * e - 2], sy = v[3 * e - 1], txy = v[3 * e];
        double valor;
        if (componente <= 2) {
            valor = v[3 * e - 2 + componente];
        } else {
            TensoesPrincipais(sx, sy, txy);
            valor = componente == 3   ? Principais.Sigma1
                    : componente == 4 ? Principais.Sigma2
                                      : Principais.TauMax;
        }
        tempos.Adiciona(t);
        valores.Adiciona(valor);
    }
}

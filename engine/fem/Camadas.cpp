/*
 * Builds a layered model of a domain cut at given elevations. DefineCamadas first turns each
 * subdomain into a zone split at every elevation, then builds one stage per elevation from the
 * zones' edges, then cuts each stage down to its non-interior edges. Each stage is meshed on its
 * own and written to a stage file. ArquivosEtapas remembers that file's mark and the settings
 * used, and TextoMalhaEtapa reads the file back only while the mark matches, otherwise it
 * regenerates and rewrites it. Loads are copied onto every stage, limited to the edges a window or
 * segment selects there.
 */
#include "fem/Camadas.h"

#include <string>

#include "EntradasExecucao.h"
#include "fem/ArquivosPasso.h"
#include "fem/ForcaExterna.h"
#include "fem/ForcaTensional.h"
#include "fem/Tempo.h"
#include "matematica/UTMath.h"
#include "uPlataforma.h"

// NumEtapas comes from the number of elevations, so stage k belongs to elevation k, with k running
// from 1.
TCamadas::TCamadas(const TMalha &malha, const TVetor &elevacoes)
    : Ny(malha.Ny), Nx(malha.Nx), NumEtapas(elevacoes.GetTamanho()), Elevacoes(elevacoes) {
    // Nx and Ny are set on the copy directly, so the model's own mesh carries the same divisions
    // as the fields Nx and Ny.
    auto copia = TMalha::CreateCopia(malha);
    copia->Nx = malha.Nx;
    copia->Ny = malha.Ny;
    SetMalha(std::move(copia));
}

// Keeps the stored count and every existing stage mesh in step, so later generation and reads use
// the same divisions. Stages without a mesh are skipped.
void TCamadas::SetNx(int n) {
    Nx = n;
    for (auto &e : Etapas)
        if (e->GetMalha())
            e->GetMalha()->Nx = n;
}

// Same as SetNx, for the divisions in y.
void TCamadas::SetNy(int n) {
    Ny = n;
    for (auto &e : Etapas)
        if (e->GetMalha())
            e->GetMalha()->Ny = n;
}

// Order matters here. Every zone must exist before any stage, because CriaEtapa scans all zones.
// Every stage must exist before its outline is taken.
void TCamadas::DefineCamadas(const std::vector<TDominio *> &subdominios) {
    NumZonas = int(subdominios.size());
    Zonas.clear();
    Etapas.clear();
    // Total step count for the progress handler. For example, 3 subdomains and 4 elevations give 3
    // + 2 * 4 = 11, and Progresso fires once before each step.
    if (OnInicio)
        OnInicio(NumZonas + 2 * NumEtapas);
    for (int i = 1; i <= NumZonas; ++i) {
        Progresso();
        CriaZona(*subdominios[std::size_t(i - 1)]);
    }
    for (int k = 1; k <= NumEtapas; ++k) {
        Progresso();
        CriaEtapa(k);
    }
    for (int k = 1; k <= NumEtapas; ++k) {
        Progresso();
        ContornoEtapa(k);
    }
}

// Rebuilds the subdomain from its vertex positions, then carries over the interior flags, the
// fixed flag and whether interior edges count, and only then splits it at each elevation in turn.
void TCamadas::CriaZona(const TDominio &sub) {
    const TMalha &ms = *sub.GetMalha();
    std::vector<TNo> pontos;
    pontos.reserve(std::size_t(ms.GetNumVertices()));
    for (int v = 1; v <= ms.GetNumVertices(); ++v)
        pontos.emplace_back(v, ms.GetVertice(v)->X, ms.GetVertice(v)->Y);
    auto zona = TDominio::CreateMalha(pontos);
    TMalha &mz = *zona->GetMalha();
    // Edges are paired by index, and only up to the shorter of the two counts, so neither list is
    // read past its end.
    const int n = std::min(mz.GetNumArestas(), ms.GetNumArestas());
    for (int j = 1; j <= n; ++j)
        mz.GetAresta(j)->SetInterna(ms.GetAresta(j)->Interna);
    zona->SetFixo(sub.Fixo);
    mz.SetConsideraInternas(ms.ConsideraInternas);
    for (int k = 1; k <= Elevacoes.GetTamanho(); ++k)
        zona->DivideNaElevacao(Elevacoes.Get(k));
    Zonas.push_back(std::move(zona));
}

// The zone with the highest top is found once, and every zone's edges are copied into the new
// stage along with that zone's index, its top and this stage's elevation.
void TCamadas::CriaEtapa(int k) {
    auto etapa = std::make_unique<TDominio>();
    etapa->SetMalha(std::make_unique<TMalha>());
    double topo = 0.0;
    int kTopo = 0;
    for (int z = 1; z <= NumZonas; ++z) {
        const double y = Zonas[std::size_t(z - 1)]->GetMalha()->GetYMax();
        // z == 1 seeds the search from a real zone value rather than from 0. Only a strictly
        // greater top replaces it, so ties keep the first zone: tops 5, 8, 8 give kTopo 2.
        if (z == 1 || y > topo) {
            topo = y;
            kTopo = z;
        }
    }
    const double e = Elevacoes.Get(k);
    for (int z = 1; z <= NumZonas; ++z)
        etapa->CopiaArestas(*Zonas[std::size_t(z - 1)], kTopo, z, topo, e);
    Etapas.push_back(std::move(etapa));
}

// Keeps only the non-interior edges of stage k, rebuilt from their end points, so the stage holds
// just its outline before any mesh generation.
void TCamadas::ContornoEtapa(int k) {
    TDominio &etapa = *Etapas[std::size_t(k - 1)];
    const TMalha &m = *etapa.GetMalha();
    TMalha contorno;
    for (int a = 1; a <= m.GetNumArestas(); ++a) {
        const TAresta *ar = m.GetAresta(a);
        if (!ar->Interna)
            contorno.AdicionaArestaPontos(*ar->No1, *ar->No2);
    }
    // The local outline is copied into a new mesh that replaces the stage's own.
    etapa.SetMalha(TMalha::CreateCopia(contorno));
}

std::filesystem::path TCamadas::ArquivoMalhaEtapa(int k) {
    return PastaPadrao() / (kNomeMalhaEtapa + std::to_string(k) + kTerminacaoEtapa);
}

// Grows the record list on demand, so any k >= 1 has an entry. New entries start as neither
// written nor generated.
TCamadas::TArquivoEtapa &TCamadas::ArquivoEtapa(int k) {
    if (ArquivosEtapas.size() < std::size_t(k))
        ArquivosEtapas.resize(std::size_t(k));
    return ArquivosEtapas[std::size_t(k - 1)];
}

void TCamadas::GuardaGeracao(int k, const TConfiguracaoMalha &c) {
    TArquivoEtapa &a = ArquivoEtapa(k);
    a.Gerada = true;
    a.Nx = c.Nx;
    a.Ny = c.Ny;
    a.Exponencial = c.Exponencial;
    a.PorDmax = c.PorDmax;
    a.Dmax = c.Dmax;
}

// Gravado is cleared before the write, so a write that throws leaves the record unwritten. It
// becomes true only if MarcaArquivo marks the file just written.
void TCamadas::GravaMalhaEtapa(int k, const TMalha &malha, const TConfiguracaoMalha &c) {
    TArquivoEtapa &a = ArquivoEtapa(k);
    a.Gravado = false;
    a.Caminho = ArquivoMalhaEtapa(k);
    malha.SalvaMalha(a.Caminho.string(), c);
    a.Gravado = MarcaArquivo(a.Caminho, a.Marca);
}

// Generates with the model's Nx and Ny rather than those in c. The stored record uses those same
// divisions with c's other settings, so a regeneration in TextoMalhaEtapa reproduces this mesh.
void TCamadas::SalvaMalhaEtapa(int k, const TConfiguracaoMalha &c) {
    TDominio &etapa = *Etapas[std::size_t(k - 1)];
    TMalha &m = *etapa.GetMalha();
    m.LimpaMalha();
    etapa.CriaElementos(); // no element may outlive the nodes it shares
    m.Nx = Nx;
    m.Ny = Ny;
    m.GeraMalha(c);
    GravaMalhaEtapa(k, m, c);
    TConfiguracaoMalha geracao;
    geracao.Nx = Nx;
    geracao.Ny = Ny;
    geracao.Exponencial = c.Exponencial;
    geracao.PorDmax = c.PorDmax;
    geracao.Dmax = c.Dmax;
    GuardaGeracao(k, geracao);
    // Elements are built again now that the generated nodes exist.
    etapa.CriaElementos();
}

// Stores c as the generation settings, then reads the stage back through its file, so an installed
// mesh passes the same mark check as any other stage read.
void TCamadas::InstalaMalhaEtapa(int k, const TMalha &malha, const TConfiguracaoMalha &c) {
    GravaMalhaEtapa(k, malha, c);
    GuardaGeracao(k, c);
    LeMalhaArquivo(k);
}

// Generates on a copy of the stage outline, leaving the stage's own mesh untouched. nullptr means
// generation gave no elements.
std::unique_ptr<TMalha> TCamadas::GeraMalhaEtapa(int k, const TConfiguracaoMalha &c) const {
    auto nova = TMalha::CreateCopia(*GetEtapa(k)->GetMalha());
    nova->Nx = c.Nx;
    nova->Ny = c.Ny;
    nova->GeraMalha(c);
    if (nova->GetNumElementos() == 0)
        return nullptr;
    return nova;
}

std::string TCamadas::TextoMalhaEtapa(int k) {
    const std::filesystem::path caminho = ArquivoMalhaEtapa(k);
    TArquivoEtapa &a = ArquivoEtapa(k);
    std::string dados;
    // The file is used as is only when this model wrote it, at this same path, and
    // LeArquivoMarcado confirms the mark and fills dados. Otherwise the stored settings drive a
    // regeneration, and each failure along that path throws EInOutError.
    if (!a.Gravado || a.Caminho != caminho || !LeArquivoMarcado(caminho, a.Marca, dados)) {
        if (!a.Gerada)
            throw EInOutError("O arquivo " + caminho.string() + " não é a malha da etapa " +
                              std::to_string(k) +
                              " gerada por este modelo: gere as malhas das etapas (\"Gera "
                              "todas SubMalhas\").");
        // Another file stands there (or none): the stage is meshed again as it was.
        TConfiguracaoMalha c;
        c.Nx = a.Nx;
        c.Ny = a.Ny;
        c.Exponencial = a.Exponencial;
        c.PorDmax = a.PorDmax;
        c.Dmax = a.Dmax;
        std::unique_ptr<TMalha> nova = GeraMalhaEtapa(k, c);
        if (!nova)
            throw EInOutError("A malha da etapa " + std::to_string(k) +
                              " não pôde ser gerada de novo.");
        GravaMalhaEtapa(k, *nova, c);
        if (!a.Gravado || !LeArquivoMarcado(caminho, a.Marca, dados))
            throw EInOutError("Não foi possível ler de novo o arquivo " + caminho.string() +
                              " que acaba de ser gravado.");
    }
    return dados;
}

// The stage is emptied before the read, so a read that throws leaves it without nodes or elements.
// Elements are rebuilt once LeMalhaTexto has installed the nodes.
void TCamadas::LeMalhaArquivo(int k) {
    TDominio &etapa = *Etapas[std::size_t(k - 1)];
    TMalha &m = *etapa.GetMalha();
    m.Nx = Nx;
    m.Ny = Ny;
    m.LimpaMalha();
    etapa.CriaElementos();
    std::string dados = TextoMalhaEtapa(k);
    m.LeMalhaTexto(ArquivoMalhaEtapa(k).string(), std::move(dados));
    etapa.CriaElementos();
}

// Empties every stage first, so only stage k holds a mesh afterwards.
void TCamadas::CarregaMalhaEtapa(int k) {
    for (auto &e : Etapas) {
        e->GetMalha()->LimpaMalha();
        e->CriaElementos();
    }
    LeMalhaArquivo(k);
}

void TCamadas::LeMalhaEtapa(int k) {
    LeMalhaArquivo(k);
}

// Sets the last stage's final instant to the axis' final time before searching. It then returns
// the first stage whose InstanteInicial is at or before t and whose final instant tempo does not
// count as passed.
int TCamadas::EtapaDoTempo(double t, const TTempo &tempo) const {
    if (NumEtapas < 1)
        return 1;
    GetEtapa(NumEtapas)->SetInstanteFinal(tempo.GetTempoFinal());
    for (int k = 1; k <= NumEtapas; ++k) {
        const TDominio *e = GetEtapa(k);
        if (e->InstanteInicial <= t && !tempo.Passou(t, e->InstanteFinal))
            return k;
    }
    return 1;
}

int TCamadas::CamadaDaElevacao(double y) const {
    // y at or below the first elevation, within 1e-10, is layer 1. With elevations 0, 5, 10 and y
    // = 7, the first interval fails and the second, 5 to 10, gives layer 3.
    if (NumEtapas < 1 || y <= Elevacoes.Get(1) + 1e-10)
        return 1;
    for (int k = 1; k <= NumEtapas - 1; ++k)
        if (TUT_Math::Entre(y, Elevacoes.Get(k), Elevacoes.Get(k + 1)))
            return k + 1;
    return 1;
}

TVetorInteiro TCamadas::ArestasSelecionadas(const TMalha &m, bool porJanela, double x1, double y1,
                                            double x2, double y2) const {
    // porJanela selects edges inside the rectangle with corners (x1, y1) and (x2, y2); otherwise
    // it selects edges crossed by the segment between them.
    return porJanela ? m.ArestasNoRetangulo(x1, y1, x2, y2) : m.ArestasCruzadas(x1, y1, x2, y2);
}

// The same load goes to each stage, each time with that stage's own edge selection.
void TCamadas::AdicionaForcaExternaEtapas(const TForcaExterna &forca, bool porJanela, double x1,
                                          double y1, double x2, double y2) {
    for (auto &e : Etapas)
        e->AdicionaForcaExternaArestas(
            forca, ArestasSelecionadas(*e->GetMalha(), porJanela, x1, y1, x2, y2));
}

// Each stage gets its own copy of the load, holding that stage's selected edges and marked as per
// stage.
void TCamadas::AdicionaForcaTensionalEtapas(const TForcaTensional &forca, bool porJanela, double x1,
                                            double y1, double x2, double y2) {
    for (auto &e : Etapas) {
        auto copia = TForcaTensional::CreateCopia(forca);
        copia->SetArestas(ArestasSelecionadas(*e->GetMalha(), porJanela, x1, y1, x2, y2));
        copia->SetPorEtapas(true);
        e->AdicionaForcaTensional(*copia);
    }
}

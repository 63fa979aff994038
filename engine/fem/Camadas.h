// Layered model of a structure built in layers: the subdomains cut at every layer elevation
// (zones) and the outline of the material in place at every construction stage (stages), each
// stage meshed anew and kept in its stage file.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "fem/Dominio.h"
#include "malhas/Malha.h"
#include "matematica/Vetor.h"
#include "plataforma/MarcaArquivo.h"

class TForcaExterna;
class TForcaTensional;
class TTempo;

class TCamadas : public TDominio {
public:
    using TEventoProgresso = std::function<void(TCamadas *)>;
    using TEventoInteiro = std::function<void(int)>;

    // A copy of the domain of malha (with its Nx and Ny) and of the elevations, one stage per
    // elevation; zones and stages stay empty until DefineCamadas.
    TCamadas(const TMalha &malha, const TVetor &elevacoes);

    // Builds the zones from the subdomains (not owned) and the stage outlines.
    void DefineCamadas(const std::vector<TDominio *> &subdominios);

    int GetNumZonas() const { return int(Zonas.size()); }
    int GetNumEtapas() const { return NumEtapas; }
    TDominio *GetSubDominio(int i) const { return Zonas[std::size_t(i - 1)].get(); }
    TDominio *GetEtapa(int i) const { return Etapas[std::size_t(i - 1)].get(); }
    const TVetor &GetElevacoes() const { return Elevacoes; }
    // Store the divisions and set them on every existing stage mesh.
    void SetNx(int n);
    void SetNy(int n);
    void SetOnProgresso(TEventoProgresso e) { OnProgresso = std::move(e); }
    void SetOnInicio(TEventoInteiro e) { OnInicio = std::move(e); }

    // PastaPadrao() / ("MalhaEtapa" + k + ".res").
    static std::filesystem::path ArquivoMalhaEtapa(int k);
    // Meshes stage k anew with the settings given, writes its stage file and rebuilds the
    // stage's elements.
    void SalvaMalhaEtapa(int k, const TConfiguracaoMalha &c);
    // Writes `malha`, generated for stage k with the settings c, to the stage file and reads it
    // into the stage's mesh.
    void InstalaMalhaEtapa(int k, const TMalha &malha, const TConfiguracaoMalha &c);
    // Writes stage k's mesh `malha` to its stage file (the settings block from c).
    void GravaMalhaEtapa(int k, const TMalha &malha, const TConfiguracaoMalha &c);
    // A stage file is read only when it is the very file this model wrote there (never through
    // a link). Any other (none, another model's or stage's, a link, one changed since) is
    // written again from the stage mesh generated anew with the settings it was made with; a
    // stage this model never meshed is refused with EInOutError. A failed read leaves the stage
    // without nodes or elements.
    //
    // Empties every stage mesh, then reads stage k's from its file (nodes and elements).
    void CarregaMalhaEtapa(int k);
    // Reads stage k's mesh from its file, leaving the other stages as they are.
    void LeMalhaEtapa(int k);
    // The text of stage k's file when it is the one this model wrote (read without following a
    // link); otherwise the stage is meshed again as it was generated, written and read back.
    std::string TextoMalhaEtapa(int k);

    // Layer that holds height y: 1 up to elevation 1, k + 1 between elevations k and k + 1
    // (the first such interval), 1 above the last elevation.
    int CamadaDaElevacao(double y) const;
    // First stage whose time interval holds t, the last stage ending at the axis' final time
    // (which this sets on it); 1 when none does.
    int EtapaDoTempo(double t, const TTempo &tempo) const;

    // A copy of the load on every stage, acting on the stage edges inside the rectangle of the
    // two points (porJanela) or crossed by the segment between them.
    void AdicionaForcaExternaEtapas(const TForcaExterna &forca, bool porJanela, double x1,
                                    double y1, double x2, double y2);
    void AdicionaForcaTensionalEtapas(const TForcaTensional &forca, bool porJanela, double x1,
                                      double y1, double x2, double y2);

    int Ny, Nx;
    int NumZonas = 0, NumEtapas;
    TEventoProgresso OnProgresso;
    TEventoInteiro OnInicio;
    std::vector<std::unique_ptr<TDominio>> Etapas;
    std::vector<std::unique_ptr<TDominio>> Zonas;
    TVetor Elevacoes;

private:
    void Progresso() {
        if (OnProgresso)
            OnProgresso(this);
    }
    void CriaZona(const TDominio &sub);
    void CriaEtapa(int k);
    void ContornoEtapa(int k);
    void LeMalhaArquivo(int k);
    // The stage mesh generated anew with the settings c; none when the generator gave no element.
    std::unique_ptr<TMalha> GeraMalhaEtapa(int k, const TConfiguracaoMalha &c) const;
    // Stage k's file as this model last wrote it, and the settings its mesh was generated with.
    struct TArquivoEtapa {
        std::filesystem::path Caminho;
        TMarcaArquivo Marca;
        bool Gravado = false, Gerada = false;
        int Nx = 0, Ny = 0;
        bool Exponencial = false, PorDmax = false;
        double Dmax = 0.0;
    };
    TArquivoEtapa &ArquivoEtapa(int k);
    void GuardaGeracao(int k, const TConfiguracaoMalha &c);
    std::vector<TArquivoEtapa> ArquivosEtapas;
    TVetorInteiro ArestasSelecionadas(const TMalha &m, bool porJanela, double x1, double y1,
                                      double x2, double y2) const;
};

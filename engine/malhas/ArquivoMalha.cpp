// Domain and mesh text files.
#include <array>
#include <filesystem>
#include <vector>

#include "EntradasExecucao.h"
#include "malhas/Malha.h"
#include "uPlataforma.h"

namespace {

// Line-oriented reader of the sections "title, count, entries".
class TLeitorSecoes {
    // The first fields of a line as Campos splits it, without allocating; returns how many of
    // them were found (at most the array's size).
    static int PrimeirosCampos(std::string_view linha, std::array<std::string_view, 3> &c) {
        // Blanks, tabs and carriage returns separate fields, and a run of them counts as one.
        // Scanning stops once the array is full: " 1\t2  3 4" gives "1", "2" and "3". The views
        // point into linha.
        int n = 0;
        std::size_t i = 0;
        const std::size_t fim = linha.size();
        while (i < fim && n < int(c.size())) {
            while (i < fim && (linha[i] == ' ' || linha[i] == '\t' || linha[i] == '\r'))
                ++i;
            const std::size_t a = i;
            while (i < fim && linha[i] != ' ' && linha[i] != '\t' && linha[i] != '\r')
                ++i;
            if (i > a)
                c[std::size_t(n++)] = linha.substr(a, i - a);
        }
        return n;
    }

public:
    explicit TLeitorSecoes(const std::string &nome) : leitor_(nome) {}
    TLeitorSecoes(const std::string &nome, std::string dados) : leitor_(nome, std::move(dados)) {}

    // Running out of lines is always an error, reported through the reader.
    std::string_view Linha() {
        std::string_view l;
        if (!leitor_.LeLinha(l))
            leitor_.Erro("fim inesperado do arquivo");
        return l;
    }
    void Pula(int n = 1) {
        for (int i = 0; i < n; ++i)
            Linha();
    }
    // Count of entries whose lines hold at least `campos` numbers.
    int Contagem(int campos) {
        // Bounds the declared count by what the remaining bytes could hold, so a corrupt count
        // fails before any reserve. With campos = 3 each entry needs at least 6 bytes, so 59 bytes
        // left allow at most (59 + 1) / 6 = 10 entries.
        int n = Inteiros(Linha(), 1)[0];
        // Shortest entry line: one digit per field, blanks between, and a line end.
        std::size_t minimo = std::size_t(2 * campos);
        if (n < 0 || std::size_t(n) > (leitor_.BytesRestantes() + 1) / minimo)
            leitor_.Erro("contagem " + std::to_string(n) + " fora do intervalo");
        return n;
    }
    // The first two fields of the line, read with '.' as decimal separator. Extra fields are
    // ignored.
    std::array<double, 2> Reais(std::string_view linha) {
        std::array<std::string_view, 3> c;
        if (PrimeirosCampos(linha, c) < 2)
            leitor_.Erro("esperavam-se dois números");
        std::array<double, 2> r{};
        for (int i = 0; i < 2; ++i)
            if (!TryStrToFloat(c[std::size_t(i)], r[std::size_t(i)], '.'))
                NaoNumero(c[std::size_t(i)], "real");
        return r;
    }
    // n is at most 3; entries beyond n stay 0.
    std::array<int, 3> Inteiros(std::string_view linha, int n) {
        std::array<std::string_view, 3> c;
        if (PrimeirosCampos(linha, c) < n)
            leitor_.Erro(std::to_string(n) + (n == 1 ? " integer" : " integers") + " expected");
        std::array<int, 3> r{};
        for (int i = 0; i < n; ++i)
            if (!TryStrToInt(c[std::size_t(i)], r[std::size_t(i)]))
                NaoNumero(c[std::size_t(i)], "inteiro");
        return r;
    }
    // Item numbers are 1-based and must not exceed the count already read.
    void Verifica(int numero, int contagem, const char *oque) {
        if (numero < 1 || numero > contagem)
            leitor_.Erro("número de " + std::string(oque) + " " + std::to_string(numero) +
                         " fora do intervalo 1.." + std::to_string(contagem));
    }
    [[noreturn]] void Falha(const std::string &oque) const { leitor_.Erro(oque); }
    // The caller chooses the decimal separator, unlike Reais.
    double Real(std::string_view linha, char separador) {
        double v;
        if (!TryStrToFloat(linha, v, separador))
            NaoNumero(linha, "real");
        return v;
    }

private:
    [[noreturn]] void NaoNumero(std::string_view campo, const char *tipo) const {
        std::string m(1, '\'');
        m.append(campo);
        m.append("' não é um número ");
        m.append(tipo);
        m.append(" válido");
        leitor_.Erro(m);
    }

    TLeitorTexto leitor_;
};

} // namespace

// A missing file, or one whose existence cannot be checked, gives an empty mesh that keeps the
// name. ec keeps exists from throwing.
std::unique_ptr<TMalha> TMalha::CreateDeArquivo(const std::string &nome) {
    auto m = std::make_unique<TMalha>();
    m->NomeArquivo = nome;
    std::error_code ec;
    if (std::filesystem::exists(nome, ec))
        m->LeGeometria();
    return m;
}

namespace {
// The vertex and edge sections: "x y" lines, then "a b interior" lines.
void LeVerticesArestas(TMalha &m, TLeitorSecoes &f) {
    // Each section has a title line, then a count, then its entries. Edge end points must name
    // vertices already read.
    f.Pula();
    int nv = f.Contagem(2);
    for (int i = 0; i < nv; ++i) {
        auto p = f.Reais(f.Linha());
        // A repeated position would be dropped and renumber the vertices after it.
        const int antes = m.GetNumVertices();
        m.AdicionaVertice(p[0], p[1]);
        if (m.GetNumVertices() == antes)
            f.Falha("vértice repetido");
    }
    f.Pula();
    int na = f.Contagem(3);
    for (int i = 0; i < na; ++i) {
        auto a = f.Inteiros(f.Linha(), 3);
        f.Verifica(a[0], m.GetNumVertices(), "vértice");
        f.Verifica(a[1], m.GetNumVertices(), "vértice");
        // Only a flag of exactly 1 marks an interior edge.
        m.AdicionaAresta(a[0], a[1], a[2] == 1);
    }
}
} // namespace

// The file must start with the vertex section. Only vertices and edges are read, then the bounds
// are computed from them.
void TMalha::LeGeometria() {
    TLeitorSecoes f(NomeArquivo);
    LeVerticesArestas(*this, f);
    CalculaLimites();
}

namespace {
// The node and element sections, read whole before any of it goes into a mesh.
struct TNosElementos {
    std::vector<std::array<double, 2>> Nos;
    std::vector<std::array<int, 3>> Elementos;

    // Nodes go in before elements, since element entries name nodes by number.
    void Instala(TMalha &m) const {
        for (const auto &p : Nos)
            m.AdicionaNo(p[0], p[1]);
        for (const auto &a : Elementos)
            m.AdicionaElemento(a[0], a[1], a[2]);
    }
};

// Element entries are checked against the node count read from this same file.
TNosElementos LeNosElementos(TLeitorSecoes &f) {
    TNosElementos r;
    f.Pula();
    const int n = f.Contagem(2);
    r.Nos.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i)
        r.Nos.push_back(f.Reais(f.Linha()));
    f.Pula();
    const int e = f.Contagem(3);
    r.Elementos.reserve(std::size_t(e));
    for (int i = 0; i < e; ++i) {
        auto a = f.Inteiros(f.Linha(), 3);
        for (int k = 0; k < 3; ++k)
            f.Verifica(a[std::size_t(k)], n, "nó");
        r.Elementos.push_back(a);
    }
    return r;
}
} // namespace

// A file that fails to read leaves the mesh as it was.
void TMalha::LeMalha(const std::string &nome) {
    TLeitorSecoes f(nome);
    const TNosElementos lidos = LeNosElementos(f);
    // The mesh is cleared only after both sections parsed, so a failed read leaves it unchanged.
    LimpaMalha();
    lidos.Instala(*this);
}

void TMalha::LeMalhaTexto(const std::string &nome, std::string dados) {
    // Same as LeMalha, from text already in memory. nome is passed to the reader.
    TLeitorSecoes f(nome, std::move(dados));
    const TNosElementos lidos = LeNosElementos(f);
    LimpaMalha();
    lidos.Instala(*this);
}

// Read whole into a new mesh; the mesh and the settings change only when all of it was read.
void TMalha::LeMalhaCompleta(const std::string &nome, TConfiguracaoMalha &c) {
    TLeitorSecoes f(nome);
    // nova starts with this mesh's Nx and Ny, and every section goes into it first.
    TMalha nova(Nx, Ny);
    LeNosElementos(f).Instala(nova);
    // The vertex and edge sections follow the nodes and elements, in the order SalvaMalha writes
    // them.
    LeVerticesArestas(nova, f);
    // Skips the blank line, the settings title and the "Divisões Exponenciais:" label that
    // SalvaMalha writes.
    f.Pula(3);
    // Only the exact text "True" counts as true; anything else reads as false.
    const bool exponencial = f.Linha() == "True";
    f.Pula();
    auto nxy = f.Inteiros(f.Linha(), 2);
    f.Pula();
    const bool porDmax = f.Linha() == "True";
    f.Pula();
    // Read with the platform's decimal separator, the same one SalvaMalha writes with.
    const double dmax = f.Real(f.Linha(), DecimalSeparator());

    // After clearing, the swaps take over every list nova read. The old contents leave with nova
    // when it is destroyed.
    LimpaVertices();
    LimpaMalha();
    vertices_.swap(nova.vertices_);
    arestas_.swap(nova.arestas_);
    contornos_.swap(nova.contornos_);
    nos_.swap(nova.nos_);
    elementos_.swap(nova.elementos_);
    CalculaLimites();
    c.Exponencial = exponencial;
    c.SetNx(nxy[0]);
    c.SetNy(nxy[1]);
    c.PorDmax = porDmax;
    c.Dmax = dmax;
    // The handler runs once, after every setting has changed.
    if (c.OnAlteracao)
        c.OnAlteracao();
}

// Writes nodes, elements, vertices and edges, each as a title, a count and entries, followed by
// the settings block. This is the order LeMalhaCompleta reads.
void TMalha::SalvaMalha(const std::string &nome, const TConfiguracaoMalha &c) const {
    std::string s;
    // Rough size estimate, so the text rarely grows while being built.
    s.reserve(64 * (nos_.size() + vertices_.size()) + 16 * (elementos_.size() + arestas_.size()));
    auto coordenadas = [&s](const TNo &n) {
        // Coordinates are fixed-width, 25 characters with 20 decimals.
        AppendFixo(s, n.X, 25, 20);
        s += "  ";
        AppendFixo(s, n.Y, 25, 20);
        s += '\n';
    };
    s += "[ COORDENADAS DOS NÓS ]\n";
    AppendInteiro(s, GetNumNos());
    s += '\n';
    for (const auto &n : nos_)
        coordenadas(*n);
    s += "[ CONECTIVIDADES - ELEMENTOS ]\n";
    AppendInteiro(s, GetNumElementos());
    s += '\n';
    for (const auto &e : elementos_) {
        for (int i = 1; i <= e->GetN(); ++i) {
            AppendInteiro(s, e->GetNo(i)->Numero);
            s += "  ";
        }
        s += '\n';
    }
    s += "[coordenadas de vertices]\n";
    AppendInteiro(s, GetNumVertices());
    s += '\n';
    for (const auto &v : vertices_)
        coordenadas(*v);
    s += "[conectividade arestas]\n";
    AppendInteiro(s, GetNumArestas());
    s += '\n';
    for (const auto &a : arestas_) {
        AppendInteiro(s, a->No1->Numero);
        s += "  ";
        AppendInteiro(s, a->No2->Numero);
        // 1 marks an interior edge, the value LeVerticesArestas tests for.
        s += a->Interna ? "  1\n" : "  0\n";
    }
    s += "\nConfigurações da Malha\nDivisões Exponenciais:\n";
    s += c.Exponencial ? "True\n" : "False\n";
    s += "Nx e Ny:\n";
    AppendInteiro(s, c.Nx);
    s += ' ';
    AppendInteiro(s, c.Ny);
    s += "\nDivisões por Dmáx:\n";
    s += c.PorDmax ? "True\n" : "False\n";
    s += "Dimensão máxima:\n";
    // Written with the platform's decimal separator, which LeMalhaCompleta expects when reading
    // Dmax.
    s += FloatToStrExato(c.Dmax, DecimalSeparator());
    s += '\n';
    SalvaArquivo(nome, s);
}

// The import manager's two passes around the walk of the registration rows: whether a row answers an
// export of this system to the web HR that is still pending (by the record's individual key), and the
// group rows the review shows per company and competence over the launch-type records.
#include "import/webhr/uImportacaoZUBRADBMGR.h"
#include "platform/StringUtils.h"
#include "platform/jovconn/uConexao.h"

#include <unordered_set>

namespace folha {

namespace {

//! The text before the next full stop, the rest after it; no full stop left: empty, the rest unchanged.
std::string Corta(std::string &prResto) {
    const size_t p = prResto.find('.');
    if (p == std::string::npos)
        return "";
    std::string s = prResto.substr(0, p);
    prResto.erase(0, p + 1);
    return s;
}

struct TPar {
    std::string Zubra, Local;
    bool Algum() const { return !Zubra.empty() || !Local.empty(); }
};

//! The places of one pair in the patterns: every combination the pair can be matched by.
std::vector<std::string> FormasDoPar(const TPar &p, bool prTodas) {
    if (prTodas)
        return {p.Zubra + "." + p.Local, "%." + p.Local, p.Zubra + ".%"};
    return {(p.Zubra.empty() ? "%" : p.Zubra) + "." + (p.Local.empty() ? "%" : p.Local)};
}

} // namespace

std::vector<std::string> TImportacaoZUBRAMgr::PadroesChaveArqInd(const std::string &prChave) {
    const bool pessoa = prChave.compare(0, 4, "COL.") == 0 || prChave.compare(0, 6, "CONTR.") == 0;
    const bool dois = prChave.compare(0, 4, "DEP.") == 0 || prChave.compare(0, 4, "EST.") == 0;
    const bool semEmpresa = prChave.compare(0, 4, "MED.") == 0 || prChave.compare(0, 8, "AGINTEG.") == 0 ||
                            prChave.compare(0, 8, "INSTENS.") == 0;
    if (!pessoa && !dois && !semEmpresa)
        return {};
    std::string resto = prChave;
    std::string prefixo = Corta(resto);
    if (!semEmpresa)
        prefixo += "." + Corta(resto);
    std::vector<TPar> pares(dois ? 2 : 1);
    for (size_t i = 0; i < pares.size(); ++i) {
        pares[i].Zubra = Corta(resto);
        pares[i].Local = i + 1 < pares.size() ? Corta(resto) : resto;
    }
    std::vector<std::string> padroes;
    if (pares.size() == 1) {
        if (!pares[0].Algum())
            return {};
        const bool ambos = !pares[0].Zubra.empty() && !pares[0].Local.empty();
        for (const std::string &f : FormasDoPar(pares[0], ambos))
            padroes.push_back(prefixo + "." + f);
        return padroes;
    }
    if (!pares[0].Algum() || !pares[1].Algum())
        return {};
    const bool todos =
        !pares[0].Zubra.empty() && !pares[0].Local.empty() && !pares[1].Zubra.empty() && !pares[1].Local.empty();
    for (const std::string &a : FormasDoPar(pares[0], todos))
        for (const std::string &b : FormasDoPar(pares[1], todos))
            padroes.push_back(prefixo + "." + a + "." + b);
    return padroes;
}

bool TImportacaoZUBRAMgr::VerificaRegistroImportacao(const std::string &prChave, int &prCodArqExp) {
    prCodArqExp = 0;
    // A key without any identifier of its record would match any pending export: it is not looked up.
    const std::vector<std::string> padroes = PadroesChaveArqInd(prChave);
    if (padroes.empty())
        return false;
    std::string condicoes;
    for (const std::string &p : padroes)
        condicoes += (condicoes.empty() ? "" : " or ") + std::string("(BDCHAVEARQIND like ") + QuotedStr(p) + ") ";
    TSQLMGR sql(nullptr);
    sql.CommandText("select * from QRH_ZUBRA_TARQUIVO_EXP where (COALESCE(BDSTATUS, 0) = 0) and (" + condicoes + ")");
    sql.First();
    if (sql.Eof())
        return false;
    prCodArqExp = sql.FieldByName("BDCODARQ").AsInteger();
    return true;
}

namespace {

struct TBlocoCompetencia {
    int Codigo;
    TImportacaoZUBRA *TImportacaoZUBRAMgr::*Classe;
    const char *Indice;
    const char *Competencia;
    bool PorColaborador;
};

const TBlocoCompetencia kBlocos[] = {
    {108, &TImportacaoZUBRAMgr::FImpPlanilha, "BDCODEMP;BDCOMPLANC;BDCODCOL;BDCODVER", "BDCOMPLANC", false},
    {109, &TImportacaoZUBRAMgr::FImpPlanilhaCC, "BDCODEMP;BDREFERENCIA;BDCODCOL;BDCODTPCC;BDCODVER", "BDREFERENCIA",
     false},
    {110, &TImportacaoZUBRAMgr::FImpFaltaFuncionario, "BDCODEMP;BDREFFAL;BDCODCOL;BDDATAFAL;BDTIPOFAL", "BDREFFAL",
     false},
    {106, &TImportacaoZUBRAMgr::FImpHistoricoAlocacaoCC, "BDCODEMP;BDCODCOL;BDDATAENTRADA", "BDREFENTRADA", false},
    {116, &TImportacaoZUBRAMgr::FImpValPlanoSaudeTitular, "BDCODEMP;BDREF;BDCODCOL;BDCODOPERADORA;BDCODCONVENIO",
     "BDREF", false},
    {117, &TImportacaoZUBRAMgr::FImpValPlanoSaudeDependente,
     "BDCODEMP;BDREF;BDCODCOL;BDCODDPN;BDCODOPERADORA;BDCODCONVENIO", "BDREF", false},
    {121, &TImportacaoZUBRAMgr::FImpCartaoPonto, "BDCODEMP;BDCODCOL;BDREFPONTO;BDDATA", "BDREFPONTO", true},
};

//! A text of the group key into a column of the appended row, as the column's kind.
void Atribui(TDAOFactory &d, const char *c, const std::string &v) {
    if (d.FindField(c) < 0)
        return;
    const VarType t = d.FieldDef(d.FindField(c)).type;
    int64_t n = 0;
    if (t == VarType::Integer)
        d.FieldByName(c) = TextToInt64(v, n) ? Variant(static_cast<int>(n)) : Variant();
    else
        d.FieldByName(c) = Variant(v);
}

} // namespace

void TImportacaoZUBRAMgr::VerificaDadosImportacaoPorCompetencia() {
    for (const TBlocoCompetencia &b : kBlocos) {
        TImportacaoZUBRA *classe = this->*(b.Classe);
        if (!classe || !classe->FDaoPrincipal || classe->FDaoPrincipal->RecordCount() == 0)
            continue;
        TDAOFactory &d = *classe->FDaoPrincipal;
        // A set without the columns of the block's order has nothing to group.
        bool colunas = true;
        for (const std::string &c : SplitString(b.Indice, ';'))
            colunas = colunas && d.FindField(c) >= 0;
        if (!colunas || d.FindField(b.Competencia) < 0)
            continue;
        d.SetIndexFieldNames(b.Indice);
        // One walk of the ordered rows: a row of the same group as the one before is passed over, and a
        // group seen before (another employee's rows in between) is not added twice.
        std::vector<std::vector<std::string>> grupos;
        std::unordered_set<std::string> vistos;
        // The columns are found once for the walk, not by name on every row.
        const int cEmpresa = d.FindField("BDCODEMP"), cNome = d.FindField("BDNOMEMP"),
                  cCompetencia = d.FindField(b.Competencia), cColaborador = d.FindField("BDCODCOL"),
                  cNomeCol = d.FindField("BDNOMCOL");
        const auto texto = [&d](int c) { return c < 0 ? std::string() : Trim(d.Fields(c).AsString()); };
        std::string empresa, competencia, colaborador;
        bool primeiro = true;
        for (d.First(); !d.Eof(); d.Next()) {
            std::string e = texto(cEmpresa), c = texto(cCompetencia), k = b.PorColaborador ? texto(cColaborador) : "";
            if (!primeiro && e == empresa && c == competencia && k == colaborador)
                continue;
            primeiro = false;
            std::vector<std::string> partes{e, texto(cNome)};
            if (b.PorColaborador) {
                partes.push_back(k);
                partes.push_back(texto(cNomeCol));
            }
            partes.push_back(c);
            empresa = std::move(e);
            competencia = std::move(c);
            colaborador = std::move(k);
            std::string chave;
            for (const std::string &p : partes)
                chave += (chave.empty() ? "" : ";") + p;
            if (vistos.insert(chave).second)
                grupos.push_back(std::move(partes));
        }
        for (const std::vector<std::string> &g : grupos) {
            d.Append();
            Atribui(d, "BDCODEMP", g[0]);
            Atribui(d, "BDNOMEMP", g[1]);
            if (b.PorColaborador) {
                Atribui(d, "BDCODCOL", g[2]);
                Atribui(d, "BDNOMCOL", g[3]);
            }
            Atribui(d, b.Competencia, g.back());
            d.Post();
            int64_t emp = 0, comp = 0, col = 0;
            TextToInt64(g[0], emp);
            TextToInt64(g.back(), comp);
            if (b.PorColaborador)
                TextToInt64(g[2], col);
            FGrupos.push_back({b.Codigo, static_cast<int>(emp), g[1], static_cast<int>(comp), static_cast<int>(col)});
        }
    }
}

} // namespace folha

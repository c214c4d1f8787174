/*
 * Turns stored differences between payroll and S-5002 into entries of an inconsistency list, and
 * loads the table they come from. For the list, pMontaInconsistencias5002 has MontaSql write the
 * query for the user's selection, walks the rows and completes the placeholders of each message
 * with LabelCampo and TextoTipo. The load, ImportaDiferencas5002, parses a whole text file before
 * it writes anything, then stores the rows in one transaction. The two paths share no state in
 * memory and meet only in QRH_EMP_TDIFERENCA5002.
 */
#include "esocial/uDiferenca5002.h"

#include "platform/Exceptions.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovconn/uConexao.h"

#include <fstream>
#include <memory>

namespace folha {

// An empty result is a signal to pMontaInconsistencias5002, which then leaves the CAMPO
// placeholder in the message untouched.
std::string TDiferenca5002::LabelCampo(int c) {
    // Keyed by code because the codes have gaps: 7, 8, 13, 14 and 26 have no label. Codes 21 and
    // 28 share the same text. Being static, the map is built once, on the first call.
    static const std::map<int, const char *> labels{
        {1, "Bases de IRRF"},
        {2, "Bases de IRRF 13º"},
        {3, "Valor Previdência"},
        {4, "Valor Previdência 13º"},
        {5, "IRRF Retido"},
        {6, "IRRF Retido 13º"},
        {9, "Valor Diárias"},
        {10, "Valor Ajuda de Custo"},
        {11, "Valor ind. e resc. de contrato"},
        {12, "Valor Abono pecuniário"},
        {15, "Valor Auxilio moradia"},
        {16, "Valor Bolsa médico"},
        {17, "Valor Bolsa médico 13º"},
        {18, "Valor Juros mora"},
        {19, "Valor rendimento isento"},
        {20, "Descrição rendimento isento"},
        {21, "CPF dependente"},
        {22, "Dependente de IRRF"},
        {23, "Data de nascimento do dependente"},
        {24, "Nome do dependente"},
        {25, "Tipo de dependência"},
        {27, "Tipo de rendimento da dedução dependente"},
        {28, "CPF dependente"},
        {29, "Valor dedução dependente"},
        {30, "Tipo de rendimento da dedução de pensão"},
        {31, "CPF beneficiário pensão"},
        {32, "Valor dedução pensão"},
        {33, "Tipo de previdência"},
        {34, "CNPJ entidade de previdência"},
        {35, "Valor dedução previdência"},
        {36, "Valor dedução previdência 13º"},
        {37, "Valor dedução Funpresp"},
        {38, "Valor dedução Funpresp 13º"},
        {39, "CNPJ operadora de plano de saúde"},
        {40, "Registro ANS plano de saúde"},
        {41, "Valor titular plano de saúde"},
        {42, "CPF dependente de plano de saúde"},
        {43, "Valor dependente plano de saúde"},
        {44, "Origem reembolso de plano de saúde"},
        {45, "CNPJ operadora de plano de saúde(reembolso)"},
        {46, "Registro ANS plano de saúde(reembolso)"},
        {47, "Tipo de inscrição do prestador de serviços(reembolso)"},
        {48, "CNPJ prestador de serviços(reembolso)"},
        {49, "Valor reembolso"},
        {50, "Valor anterior reembolso"},
        {51, "CPF dependente(reembolso)"},
        {52, "Tipo de inscrição do prestador de serviços(reembolso dependente)"},
        {53, "CNPJ prestador de serviços(reembolso dependente)"},
        {54, "Valor reembolso dependente"},
        {55, "Valor anterior reembolso dependente"},
    };
    const auto i = labels.find(c);
    return i == labels.end() ? "" : i->second;
}

// The texts start with a space so that they can replace a placeholder written directly after a
// word. An unknown kind gives an empty text, which removes the placeholder, unlike an unknown
// field code, which keeps it.
std::string TDiferenca5002::TextoTipo(int t) {
    switch (t) {
    case 1:
        return " (Mensal)";
    case 2:
        return " (13º Salário)";
    case 3:
        return " (PLR)";
    case 4:
        return " (RRA)";
    default:
        return "";
    }
}

namespace {

std::string Lista(const std::vector<int> &v) {
    std::string r;
    for (int x : v)
        r += (r.empty() ? "" : ",") + std::to_string(x);
    return r;
}

// An empty list means no restriction, so it gives no condition at all; "IN ()" would be invalid
// SQL. For DIF.BDCODEMP and {3, 7} the result is "DIF.BDCODEMP IN (3,7)".
std::string Condicao(const std::string &prColuna, const std::vector<int> &v) {
    return v.empty() ? "" : prColuna + " IN (" + Lista(v) + ")";
}

// Skips empty conditions, so an unrestricted filter leaves no dangling AND behind.
std::string Junta(std::initializer_list<std::string> c) {
    std::string r;
    for (const std::string &x : c)
        if (!x.empty())
            r += (r.empty() ? "" : " AND ") + x;
    return r;
}

// Picks the company's row with the highest BDREFEMP, so a difference is not repeated for each
// reference the company has. The LEFT JOIN keeps differences of a company without such a row;
// their BDNOMEMP is then null. The trailing space matters, as more SQL is appended directly.
const char *const JoinEmpresa =
    "LEFT JOIN TEMPRESAS_REF EMPREF ON (DIF.BDCODEMP = EMPREF.BDCODEMP AND EMPREF.BDREFEMP = (SELECT FIRST 1 "
    "BDREFEMP FROM TEMPRESAS_REF WHERE BDCODEMP = DIF.BDCODEMP ORDER BY BDREFEMP DESC)) ";

// 202403 becomes "Março/2024". A reference whose last two digits are not a month, such as 202313,
// is shown as the plain number.
std::string MesTexto(int prRef) {
    static const char *const meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    const int m = prRef % 100;
    return m >= 1 && m <= 12 ? std::string(meses[m - 1]) + "/" + std::to_string(prRef / 100) : std::to_string(prRef);
}

} // namespace

// FPorColaborador decides which part of the selection counts: when set, the employee and
// contributor codes are used and FCPFs is ignored; otherwise only FCPFs is. The company and period
// conditions apply in both cases.
std::string TDiferenca5002::MontaSql(const TSelecaoDiferenca5002 &s, int prTipoRel) {
    const std::string colEmp = prTipoRel == 0 ? "DIF.BDCODEMP" : prTipoRel == 1 ? "DIF.BDCODMATRIZ" : "EMPREF.BDCODEMP";
    const std::string empresas = Condicao(colEmp, s.FEmpresas);
    // A year takes precedence over the reference: FAno 2024 gives BETWEEN 202401 AND 202412, which
    // leaves out a 202413. This condition is never empty, so the WHERE clauses below always have
    // content.
    const std::string data =
        s.FAno > 0 ? " DIF.BDREF BETWEEN " + std::to_string(s.FAno) + "01 AND " + std::to_string(s.FAno) + "12"
                   : " DIF.BDREF = " + std::to_string(s.FReferencia);
    if (s.FPorColaborador) {
        std::string sql;
        // Employees are matched by company and CPF, contributors further down by CPF alone. Each
        // half is left out when its "none" flag is set.
        if (!s.FColaboradoresNenhum)
            sql = std::string("SELECT DIF.*, EMPREF.BDNOMEMP FROM QRH_EMP_TDIFERENCA5002 DIF ") + JoinEmpresa +
                  "JOIN QRH_EMP_TCOLCON COL ON (DIF.BDCODEMP = COL.BDCODEMP AND DIF.BDCPFCOL = COL.BDCPFCOL) WHERE " +
                  Junta({empresas, Condicao("COL.BDCODCOL", s.FColaboradores), data});
        if (!s.FAutonomosNenhum)
            sql += std::string(sql.empty() ? "" : " UNION ") + "SELECT DIF.*, EMPREF.BDNOMEMP " +
                   "FROM QRH_EMP_TDIFERENCA5002 DIF " + JoinEmpresa +
                   "JOIN TTERCEIRO TER ON (DIF.BDCPFCOL = TER.BDCGCTER) WHERE " +
                   Junta({empresas, Condicao("TER.BDCODTER", s.FAutonomos), data});
        // The outer SELECT lets one ORDER BY sort the combined halves by plain column names. UNION
        // without ALL also drops repeats, so a difference whose CPF belongs to both an employee
        // and a contributor is listed once. With both flags set, the empty text is returned and no
        // query should be run.
        return sql.empty() ? sql : " SELECT * FROM ( " + sql + " ) ORDER BY BDCODMATRIZ, BDCPFCOL, BDREF ";
    }
    std::string cpfs;
    for (const std::string &c : s.FCPFs)
        cpfs += (cpfs.empty() ? "" : ",") + QuotedStr(c);
    return std::string("select DIF.BDCODMATRIZ, DIF.BDCPFCOL, DIF.BDREF, DIF.BDTIPCODREC, DIF.BDSEQUENCIAL,        "
                       "DIF.BDMENSAGEM, DIF.BDCODCAMPO,DIF.BDNOMECOL, DIF.BDCODEMP, EMPREF.BDNOMEMP, DIF.BDTIPOMSG  "
                       "from QRH_EMP_TDIFERENCA5002 DIF  ") +
           JoinEmpresa + " WHERE " + Junta({empresas, cpfs.empty() ? "" : "DIF.BDCPFCOL IN (" + cpfs + ")", data}) +
           " ORDER BY DIF.BDCODMATRIZ, DIF.BDCPFCOL, DIF.BDREF";
}

// Adds to prObj without clearing it. The manual-entry notices at the end do not depend on the
// query and are added even when the selection yields no SQL.
void TDiferenca5002::pMontaInconsistencias5002(TInconsistencias_JOV *prObj, const TSelecaoDiferenca5002 &prSel,
                                               const std::map<std::string, TIndexFieldsKey> *prManual, int prTipoRel) {
    const std::string sql = MontaSql(prSel, prTipoRel);
    if (!sql.empty()) {
        std::unique_ptr<TSQLMGR> q(TSQLMGR::CreateMgr(nullptr));
        q->CommandText(sql);
        for (q->First(); !q->Eof(); q->Next()) {
            std::string msg = q->FN("BDMENSAGEM").AsString();
            const std::string label = LabelCampo(q->FN("BDCODCAMPO").AsInteger());
            if (!label.empty())
                msg = StringReplace(msg, "/*CAMPO*/", label);
            msg = StringReplace(msg, "/*TIPO*/", TextoTipo(q->FN("BDTIPCODREC").AsInteger()));
            const TCategoriaInconsistencia chaves{
                "Empresa: " + q->FN("BDCODEMP").AsString() + " - " + q->FN("BDNOMEMP").AsString() +
                    " (Duplo clique nas inconsistências para visualizar)",
                "CPF: " + q->FN("BDCPFCOL").AsString() + " - " + q->FN("BDNOMECOL").AsString(),
                "Competência: " + MesTexto(q->FN("BDREF").AsInteger())};
            // Created with this component as its owner, so the list entry refers to an object tied
            // to this component and not to the list.
            auto *obj = new TObjTotalizador5002(this);
            // Takes the head office, while the company key shown to the user is built from
            // BDCODEMP; the two differ for a branch.
            obj->CodigoEmpresa = q->FN("BDCODMATRIZ").AsInteger();
            obj->CPF = q->FN("BDCPFCOL").AsString();
            obj->Referencia = q->FN("BDREF").AsInteger();
            // Only message type 1 is informative; any other value is listed as an error.
            if (q->FN("BDTIPOMSG").AsInteger() == 1)
                prObj->Add_Informativo(msg, true, obj, chaves, "", "");
            else
                prObj->Add_Erro(msg, true, obj, chaves, "", "");
        }
    }
    // Optional: a null map adds nothing. Each map entry gives one notice without an attached
    // object, and a key that begins with "RT_" selects the labour-claim text instead of the DIRF
    // one.
    if (prManual)
        for (const auto &[chave, k] : *prManual)
            prObj->Add_Informativo(
                chave.rfind("RT_", 0) == 0
                    ? "Foi identificado lançamento de Reclamatória trabalhista no menu> Reclamatória trabalhista > "
                      "Lançamento de encargos (S-2501)"
                    : "Foram identificados valores lançados manualmente no menu Lançamentos > Governo > DIRF (Por "
                      "colaborador ou Por CPF)",
                true, {}, TCategoriaInconsistencia(k.begin(), k.end()), "", "");
}

// Every line is parsed and checked before the transaction starts, so a bad line throws while the
// table is still untouched.
int ImportaDiferencas5002(const std::string &prArquivo) {
    std::ifstream f(prArquivo, std::ios::binary);
    if (!f)
        throw EDadosInvalidos("Arquivo não encontrado: " + prArquivo);
    TConexao &c = *ConexaoAtual();
    std::vector<std::vector<Variant>> linhas;
    std::string l;
    int n = 0;
    while (std::getline(f, l)) {
        ++n;
        // The file is opened in binary mode, so the carriage return of a CRLF line end is still
        // there and would otherwise stay in the last column.
        if (!l.empty() && l.back() == '\r')
            l.pop_back();
        // The heading is recognised only on the first line. Skipped lines still count in n, so the
        // numbers in error messages match the file.
        if (Trim(l).empty() || (n == 1 && StartsText("BDCODMATRIZ", l)))
            continue;
        const auto c10 = SplitString(l, ';');
        // Columns after the tenth are ignored.
        if (c10.size() < 10)
            throw EDadosInvalidos("Linha " + std::to_string(n) + ": são 10 colunas separadas por ;");
        // Columns are indexed from 0 but reported from 1: a bad reference, index 4, is named as
        // column 5.
        auto inteiro = [&](size_t i) {
            int64_t v = 0;
            if (!TextToInt64(Trim(c10[i]), v))
                throw EDadosInvalidos("Linha " + std::to_string(n) + ": a coluna " + std::to_string(i + 1) +
                                      " não é um número: " + c10[i]);
            return Variant(int(v));
        };
        // The order must match the column list of the statement below, since the values are bound
        // by position. The message, index 7, is the one column kept untrimmed.
        linhas.push_back({inteiro(0), inteiro(1), Variant(Trim(c10[2])), Variant(Trim(c10[3])), inteiro(4), inteiro(5),
                          inteiro(6), Variant(c10[7]), inteiro(8), inteiro(9)});
    }
    c.StartTransaction();
    try {
        // The head office is not part of the matching key, so loading a row again can change it.
        // When two lines have the same key, the later one wins.
        for (const auto &v : linhas)
            c.Execute(
                "update or insert into QRH_EMP_TDIFERENCA5002 (BDCODMATRIZ, BDCODEMP, BDCPFCOL, BDNOMECOL, BDREF, "
                "BDTIPCODREC, BDSEQUENCIAL, BDMENSAGEM, BDCODCAMPO, BDTIPOMSG) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
                "matching (BDCODEMP, BDCPFCOL, BDREF, BDTIPCODREC, BDSEQUENCIAL)",
                v);
        c.Commit();
    } catch (...) {
        c.Rollback();
        throw;
    }
    // Counts the lines read, including one that replaced an earlier line with the same key.
    return int(linhas.size());
}

} // namespace folha

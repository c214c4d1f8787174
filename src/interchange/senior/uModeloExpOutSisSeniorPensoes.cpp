// Senior file 1042 (R036PJP): every alimony payment that a stored calculation of any payroll kind made to a
// beneficiary, numbered per beneficiary and named by the Senior calculation it was paid in.
#include "interchange/senior/uExpSeniorLinha.h"
#include "interchange/senior/uModeloExpOutSisSenior.h"

namespace folha {

using namespace senior;

namespace {

std::string S(int n) { return std::to_string(n); }

//! One payroll kind's alimony table joined to its calculation header.
struct TRamoPensao {
    // These strings are pasted into the SQL text. Beneficiario and Ref are bare column names which
    // the query builder prefixes with Alias, so they must be columns of Tabela. In the rows with a
    // two-letter Origem, Ref is also the month compared with the termination's.
    const char *Alias, *Tabela, *Beneficiario, *Ref;
    // A complete SQL expression, pasted as it stands and selected as BDCHAVE. It must therefore
    // carry its own alias, unlike Beneficiario and Ref.
    const char *Chave;
    const char *Origem; //!< one letter, or two ("RC": with a termination of the month, without)
    const char *Tipo;
    const char *BaseIR; //!< the IR base of the header
    const char *Datas;  //!< the three dates as BDDATA01 to BDDATA03, or null for none
    const char *Juncao; //!< the left join of the header
};

// Each row becomes one branch of the union, so a new payroll kind needs only a new row here.
// BaseIR and Datas use the header alias that Juncao declares, and the three must change together.
// In the first row, company 1 and reference 202403 give the key FN.1.202403. RESC may not be used
// as an alias, because the builder adds the termination join under that name.
const TRamoPensao RamosPensao[] = {
    {"FNP", "QRHF_EMP_TFNPENSAO_DEP", "BDCODDPN", "BDREFFN", "'FN.'||FNP.BDCODEMP||'.'||FNP.BDREFFN", "RC", "N",
     "FN.BDBIRRFFN", nullptr,
     " left outer join QRHF_EMP_TFOLHANORMAL FN on (FN.BDCODEMP = FNP.BDCODEMP) and (FN.BDCODCOL = FNP.BDCODCOL) and "
     "(FN.BDREFFN = FNP.BDREFFN)"},
    {"FCP", "QRHF_EMP_TFCPENSAO_DEP", "BDCODBENEF", "BDREFFN",
     "'FC.'||FCP.BDCODEMP||'.'||FCP.BDREFFN||'.'||FCP.BDREFFC", "PC", "N", "FC.BDBIRRFFC", nullptr,
     " left outer join QRHF_EMP_TFOLHACOMP FC on (FC.BDCODEMP = FCP.BDCODEMP) and (FC.BDCODCOL = FCP.BDCODCOL) and "
     "(FC.BDREFFN = FCP.BDREFFN) and (FC.BDREFFC = FCP.BDREFFC)"},
    {"FTP", "QRHF_EMP_TFTPENSAO_DEP", "BDCODDPN", "BDREFTOMADOR", "'FN.'||FTP.BDCODEMP||'.'||FTP.BDREFTOMADOR", "RC",
     "N", "FT.BDBIRRFFT", nullptr,
     " left outer join QRHF_EMP_TFOLHATOMADOR FT on (FT.BDCODEMP = FTP.BDCODEMP) and (FT.BDCODCOL = FTP.BDCODCOL) and "
     "(FT.BDORDEM = FTP.BDORDEM) and (FT.BDREFTOMADOR = FTP.BDREFTOMADOR)"},
    {"FCTP", "QRHF_EMP_TFCTPENSAO_DEP", "BDCODBENEF", "BDREFTOMADOR",
     "'FCT.'||FCTP.BDCODEMP||'.'||FCTP.BDREFTOMADOR||'.'||FCTP.BDREFFC", "PC", "N", "FCT.BDBIRRFFC", nullptr,
     " left outer join QRHF_EMP_TFOLTOMCOMP FCT on (FCT.BDCODEMP = FCTP.BDCODEMP) and (FCT.BDCODCOL = FCTP.BDCODCOL) "
     "and (FCT.BDORDEM = FCTP.BDORDEM) and (FCT.BDREFTOMADOR = FCTP.BDREFTOMADOR) and (FCT.BDREFFC = FCTP.BDREFFC)"},
    {"FA13P", "QRHF_EMP_TA13PENSAO_DEP", "BDCODDPN", "BDREFA13", "'FA13.'||FA13P.BDCODEMP||'.'||FA13P.BDREFA13", "I",
     "D", "FA13.BDBASEIRA13", nullptr,
     " left outer join QRHF_EMP_TA13SAL FA13 on (FA13.BDCODEMP = FA13P.BDCODEMP) and (FA13.BDCODCOL = "
     "FA13P.BDCODCOL) and (FA13.BDREFA13 = FA13P.BDREFA13)"},
    {"F13P", "QRHF_EMP_T13PENSAO_DEP", "BDCODDPN", "BDREF13", "'F13.'||F13P.BDCODEMP||'.'||F13P.BDREF13", "I", "D",
     "F13.BDBASEIR13", nullptr,
     " left outer join QRHF_EMP_T13SAL F13 on (F13.BDCODEMP = F13P.BDCODEMP) and (F13.BDCODCOL = F13P.BDCODCOL) and "
     "(F13.BDREF13 = F13P.BDREF13)"},
    {"FC13P", "QRHF_EMP_TC13PENSAO_DEP", "BDCODBENEF", "BDREFC13", "'FN.'||FC13P.BDCODEMP||'.'||FC13P.BDREF13", "I",
     "D", "FC13.BDBASEIRC13", nullptr,
     " left outer join QRHF_EMP_TC13SAL FC13 on (FC13.BDCODEMP = FC13P.BDCODEMP) and (FC13.BDCODCOL = "
     "FC13P.BDCODCOL) and (FC13.BDREF13 = FC13P.BDREF13) and (FC13.BDREFC13 = FC13P.BDREFC13)"},
    {"FEP", "QRHF_EMP_TFEPENSAO_DEP", "BDCODBENEF", "BDREFPAGPEND", "'FN.'||FEP.BDCODEMP||'.'||FEP.BDREFPAGPEND", "F",
     "F", "FE.BDBASEIRFE", "FE.BDINIPERGOZOFE as BDDATA01, FE.BDINIPERAQUISFE as BDDATA02, FE.BDDATAPAGFE as BDDATA03",
     " left outer join QRH_EMP_TFERIAS FE on (FE.BDCODEMP = FEP.BDCODEMP) and (FE.BDCODCOL = FEP.BDCODCOL) and "
     "(FE.BDINIPERAQUISFE = FEP.BDINIPERAQUISFE) and (FE.BDCODFE = FEP.BDCODFE)"},
    {"FAP", "QRHF_EMP_TADSALPENSAO_DEP", "BDCODDPN", "BDREFPAGPEND",
     "'FA.'||FAP.BDCODEMP||'.'||FAP.BDREFPAGPEND||LPAD(EXTRACT(DAY FROM FAP.BDDATAAD),2,'0')", "I", "N",
     "FA.BDBASEIRAD", nullptr,
     " left outer join QRHF_EMP_TADSAL FA on (FA.BDCODEMP = FAP.BDCODEMP) and (FA.BDCODCOL = FAP.BDCODCOL) and "
     "(FA.BDDATAAD = FAP.BDDATAAD)"},
    {"FAVP", "QRHF_EMP_TFAPENSAO_DEP", "BDCODDPN", "BDREFPAGPEND",
     "'FAV.'||FAVP.BDCODEMP||'.'||FAVP.BDCODTCA||'.'||FAVP.BDDATAFA", "I", "N", "FAV.BDBIRRFFA", nullptr,
     " left outer join QRHF_EMP_TFOLHAAVULSA FAV on (FAV.BDCODEMP = FAVP.BDCODEMP) and (FAV.BDCODCOL = "
     "FAVP.BDCODCOL) and (FAV.BDCODTCA = FAVP.BDCODTCA) and (FAV.BDDATAFA = FAVP.BDDATAFA)"},
    {"FIP", "QRHF_EMP_TINTPENSAO_DEP", "BDCODBENEF", "BDREFPAGPEND",
     "'FI.'||FIP.BDCODEMP||'.'||FIP.BDREFFN||'.'||FIP.BDCODCONTTI", "I", "N", "FI.BDBIRRFFN", nullptr,
     " left outer join QRHF_EMP_TFOLHAINT FI on (FI.BDCODEMP = FIP.BDCODEMP) and (FI.BDCODCOL = FIP.BDCODCOL) and "
     "(FI.BDREFFN = FIP.BDREFFN) and (FI.BDCODCONTTI = FIP.BDCODCONTTI)"},
    {"FITP", "QRHF_EMP_TTOMINTPENSAO_DEP", "BDCODBENEF", "BDREFPAGPEND",
     "'FIT.'||FITP.BDCODEMP||'.'||FITP.BDREFTOMADOR||'.'||FITP.BDCODCONTTI", "I", "N", "FIT.BDBIRRFFT", nullptr,
     " left outer join QRHF_EMP_TFOLHATOMINT FIT on (FIT.BDCODEMP = FITP.BDCODEMP) and (FIT.BDCODCOL = "
     "FITP.BDCODCOL) and (FIT.BDREFTOMADOR = FITP.BDREFTOMADOR) and (FIT.BDCODCONTTI = FITP.BDCODCONTTI) and "
     "(FIT.BDORDEM = FITP.BDORDEM)"},
};

// Puts one letter in SQL quotes, so R becomes 'R'. Nothing is escaped, which is enough for the
// letters in the table above.
std::string Literal(char prLetra) { return std::string("'") + prLetra + "'"; }

} // namespace

// Builds one select per row of RamosPensao and joins them into a single query. Every branch must
// give the same twelve columns in the same order, since a union matches them by position, while
// the line builder reads them by the names given here.
void TModeloExpOutSisSenior::Exp1042PagamentosPensaoJudicial() {
    std::string sql;
    for (const TRamoPensao &r : RamosPensao) {
        const std::string a = r.Alias;
        // With "union all" two payments that agree in every column both stay in the result; a
        // plain union would merge them into one.
        if (!sql.empty())
            sql += " union all";
        sql += " select " + a + ".BDCODEMP, " + a + ".BDCODCOL, " + a + "." + r.Beneficiario + " as BDCODBENEF, " + a +
               "." + r.Ref + " as BDREFFN, " + r.Chave + " as BDCHAVE,";
        // For a one-letter origin such as "I" the second character is the string's terminator, so
        // this read stays in range. For "RC" it is 'C'.
        const bool comRescisao = r.Origem[1] != '\0';
        // RESC comes from a left join, so a filled BDCODEMP means that a termination was found for
        // the payment's month. "RC" then gives R with a termination and C without; "PC" gives P or
        // C.
        if (comRescisao)
            sql += " CASE WHEN (RESC.BDCODEMP is NOT NULL) THEN " + Literal(r.Origem[0]) + " ELSE " +
                   Literal(r.Origem[1]) + " END as BDORIGEM,";
        else
            sql += " " + Literal(r.Origem[0]) + " as BDORIGEM,";
        sql += " " + Literal(r.Tipo[0]) + " as BDTIPO, " + a + ".BDVALPEND, " + r.BaseIR + " as BDBASEIR,";
        // Each way out must yield three date columns, or the branches of the union no longer
        // match. The termination date takes the first place, and is null when no termination
        // matched. Datas is looked at only for one-letter origins, so setting it in a two-letter
        // row would have no effect.
        if (comRescisao)
            sql += " RESC.BDDATARESCISAO as BDDATA01, NULL as BDDATA02, NULL as BDDATA03";
        else if (r.Datas)
            sql += std::string(" ") + r.Datas;
        else
            sql += " NULL as BDDATA01, NULL as BDDATA02, NULL as BDDATA03";
        sql += std::string(" from ") + r.Tabela + " " + a;
        // The CASE and the date above refer to RESC, so this join must be added under the same
        // condition as they are.
        if (comRescisao)
            sql += " left outer join QRH_EMP_TRESCISAO RESC on (RESC.BDCODEMP = " + a +
                   ".BDCODEMP) and (RESC.BDCODCOL = " + a + ".BDCODCOL) and (RESC.BDREFRESCISAO = " + a + "." + r.Ref +
                   ")";
        // Being a left join, it keeps a payment whose header is absent; its IR base is then null.
        sql += r.Juncao;
        // The filter has to be repeated in each branch, because a where clause belongs to its own
        // select and the column names carry that branch's alias.
        sql += GetWhereEmpFun(a + ".BDCODEMP", a + ".BDCODCOL", "", "");
    }
    // Company, employee, beneficiary and reference, by position because the branches name their
    // source columns differently. The line builder numbers payments by comparing each row with the
    // one before, so the rows of a beneficiary must stay together; otherwise the numbering would
    // start again at 1 and repeat.
    sql += " order by 1, 2, 3, 4";
    ExpPadrao([this](TDAOFactory *d) { return MontaLinha1042PagamentosPensaoJudicial(d); }, "R036PJP", sql);
}

std::string TModeloExpOutSisSenior::GetOrigemPensao(TDAOFactory &prDados) { return Txt(prDados, "BDORIGEM"); }
std::string TModeloExpOutSisSenior::GetTipoPensao(TDAOFactory &prDados) { return Txt(prDados, "BDTIPO"); }
// The three dates are what the branch put there: the termination date in the first for a matched
// two-letter origin, the header's dates for the FEP row, and null in the others.
std::string TModeloExpOutSisSenior::GetData01(TDAOFactory &prDados) { return GetDataFormatada(prDados.FN("BDDATA01")); }
std::string TModeloExpOutSisSenior::GetData02(TDAOFactory &prDados) { return GetDataFormatada(prDados.FN("BDDATA02")); }
std::string TModeloExpOutSisSenior::GetData03(TDAOFactory &prDados) { return GetDataFormatada(prDados.FN("BDDATA03")); }

// Gives the headings for a null argument and otherwise one line for the current row. It keeps
// state between calls in FChaveRegAnt and FSequencial, so it depends on the query's order.
std::string TModeloExpOutSisSenior::MontaLinha1042PagamentosPensaoJudicial(TDAOFactory *prDados) {
    if (!prDados)
        return Linha({"NUMEMP - Código da Empresa", "TIPCOL - Tipo de Colaborador", "NUMCAD - Cadastro do Empregado ",
                      "CODDEP - Código do dependente", "SEQPAG - Sequência do Pagamento da Pensão", "ORIPEN - Origem",
                      "TIPPEN - Tipo pensão", "DATRF1 - Data referência 1 origem", "DATRF2 - Data referência 2 origem",
                      "CODCAL - Código cálculo origem ", "BASPEN - Base de cálculo", "VALPEN - Valor calculado",
                      "DATRF3 - Data referência 3 origem"});
    TDAOFactory &d = *prDados;
    const int emp = Int(d, "BDCODEMP"), col = Int(d, "BDCODCOL"), benef = Int(d, "BDCODBENEF");
    const std::string calculo = GetCodigoCalculo(d, col);
    // A payment without a calculation code gives an empty line. Leaving before the counter is
    // touched keeps the numbering without gaps: of three payments whose second has no code, the
    // others get 1 and 2.
    if (calculo.empty())
        return "";
    // The dots keep different people apart: 1, 23, 4 and 12, 3, 4 would both read 1234 without
    // them.
    const std::string chave = S(emp) + "." + S(col) + "." + S(benef);
    if (chave != FChaveRegAnt) {
        FChaveRegAnt = chave;
        FSequencial = 0;
    }
    // Raised before use, so the first payment of a beneficiary is number 1.
    ++FSequencial;
    const std::string dependente = GetTrocaDependente(emp, col, benef, -1, "");
    // The values must follow the order of the headings above, thirteen in each list. The third
    // date comes last, away from the other two.
    return Linha({S(GetTrocaEmpresa(emp)), GetTipoColaborador(emp, col), S(col), Zeros(dependente, 2),
                  Zeros(FSequencial, 3), GetOrigemPensao(d), GetTipoPensao(d), GetData01(d), GetData02(d),
                  Zeros(calculo, 4), GetValorFormatado(Valor(d, "BDBASEIR")), GetValorFormatado(Valor(d, "BDVALPEND")),
                  GetData03(d)});
}

} // namespace folha

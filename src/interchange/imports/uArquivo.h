#pragma once
// A time-clock file in a user's layout, rewritten into native time-card lines (the fixed-column lines of
// 99 characters that time clocks produce and the time-clock import reads). `TArquivo` holds the settings
// of one layout, tells a native file from a layout file ("***" at columns 86-88 of its first line) and
// converts a layout file line by line; what it cannot read becomes 0 or blanks, which the import's
// validation then reports by line.
#include "platform/TComponent.h"

#include <string>
#include <vector>

namespace folha {

class TEdit_Codigo_Search_JOV;

class TArquivo {
public:
    explicit TArquivo(TComponent *prOwner) : FOwner(prOwner) {}

    //! Loads every setting of the layout (an unknown code leaves texts empty, columns 0 and flags false).
    void SetFormatoImp(int prFormatoImp);
    //! True when the lines are native (no conversion): no line at all, or "***" at columns 86-88 of the first.
    bool GetVerificaArquivo() const;
    //! The lines converted into native time-card lines. The company edit gives the company of a fixed-column
    //! layout without company columns; the competence (MM/YYYY, may be empty) the default launch date and the
    //! period of the look-up by PIS.
    std::vector<std::string> GetArquivoConversao(const TEdit_Codigo_Search_JOV *prEmpresa,
                                                 const std::string &prCompetencia);
    int TipoCodCol() const { return FTipoCodCol; }

    TComponent *FOwner = nullptr;
    const std::vector<std::string> *FArq = nullptr; //!< the lines being converted (the manager's)
    int FFormatoImp = 0;
    bool FUtilizaSeparadores = false, FUtilizaCabecalhoEmpresa = false, FUtilizaCabecalhoColaborador = false;
    std::string FSeparadorCampos, FSeparadorDecimal, FIdentificadorEmpresa, FIdentificadorColaborador;
    int FColIniCabecalhoEmpresa = 0, FColFimCabecalhoEmpresa = 0;
    int FColIniIdentificadorEmpresa = 0, FColFimIdentificadorEmpresa = 0;
    int FColIniCompetencia = 0, FColFimCompetencia = 0;
    int FColIniCabecalhoColaborador = 0, FColFimCabecalhoColaborador = 0;
    int FColIniIdentificadorColaborador = 0, FColFimIdentificadorColaborador = 0;
    int FColIniEmpresa = 0, FColFimEmpresa = 0;
    int FColIniColaborador = 0, FColFimColaborador = 0;
    int FColIniVerba = 0, FColFimVerba = 0;
    int FColIniReferencia = 0, FColFimReferencia = 0;
    int FColIniValor = 0, FColFimValor = 0;
    int FColIniDataLancamento = 0, FColFimDataLancamento = 0;
    int FColIniDataFalta = 0, FColFimDataFalta = 0;
    int FColIniPis = 0, FColFimPis = 0;
    int FTipoCodCol = 0;

    //! One line of the source as read, before it is written as a native line.
    struct TLinhaLida {
        long long Empresa = 0, Colaborador = 0, Verba = 0, Referencia = 0, Valor = 0; //!< amounts in hundredths
        std::string DataLancamento, DataFalta;
    };
    //! The native line of what was read (99 characters); prCompetencia gives the default launch date.
    static std::string LinhaNativa(const TLinhaLida &prLida, const std::string &prCompetencia);

private:
    //! The employee of the PIS (or CPF) among the company's active employees of the competence; 0 when none.
    long long ColaboradorPorPis(const std::string &prPis, long long prEmpresa, const std::string &prCompetencia,
                                bool prSeparado) const;
    //! Reads a separated line; false when it yields no native line.
    bool LeSeparada(std::string prLinha, TLinhaLida &prLida, const std::string &prCompetencia) const;
    //! Reads a fixed-column line into prLida (carrying the header codes); false for a header line.
    bool LeFixa(const std::string &prLinha, TLinhaLida &prLida, const TEdit_Codigo_Search_JOV *prEmpresa,
                const std::string &prCompetencia) const;
};

} // namespace folha

#pragma once

#include <QWidget>

#include "language_table.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace solvane::ui {

class DirectoryEdit;
class FileNameEdit;

// The "Seleção de arquivos a converter" tab: the schematic rows, the PCB rows,
// and the "Converter" and "Salvar" buttons. It only lays the controls out;
// the main window reacts to them.
class FileSelectionPage : public QWidget {
  Q_OBJECT

 public:
  explicit FileSelectionPage(QWidget* parent = nullptr);

  void ApplyTexts(const LanguageTable& texts);

  FileNameEdit* schematicFile;      // FilenameEdit1
  QLineEdit* projectName;           // Edit1
  DirectoryEdit* projectDirectory;  // DirectoryEdit1
  QCheckBox* perInstanceSymbols;    // CB_individuais
  FileNameEdit* pcbFile;            // FilenameEdit4
  QLineEdit* pcbName;               // Edit2
  DirectoryEdit* pcbDirectory;      // DirectoryEdit2
  QCheckBox* noReferenceNames;      // CB_sem_nomes
  QCheckBox* noValues;              // CB_sem_valores
  QCheckBox* kicadProject;          // CB_kicad_projeto: also save a KiCad 6 project (not stored)
  QPushButton* convert;             // B_conv
  QPushButton* save;                // Button2

 private:
  QLabel* schematicLabel_;
  QLabel* projectLabel_;
  QLabel* directoryLabel_;
  QLabel* pcbFileLabel_;
  QLabel* pcbNameLabel_;
  QLabel* pcbDirectoryLabel_;
};

}  // namespace solvane::ui

/*
 * Defines the one FTPInfo object that the header declares extern.
 */
#include "FtpInfo.h"

TFTPInfo FTPInfo;
